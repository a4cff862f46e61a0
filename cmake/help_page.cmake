# Writes one of dpx-decode's generated pages (the man page or the bash
# completion) to a file, from the program's own option table.
#
#   cmake -DPROGRAM=... -DFORMAT=man|bash -DOUTPUT=... [-DEMULATOR=...] -P help_page.cmake

execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --help-format ${FORMAT}
                OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    file(REMOVE "${OUTPUT}.tmp")
    message(FATAL_ERROR "${PROGRAM} --help-format ${FORMAT}: exit ${rc}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
