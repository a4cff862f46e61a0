# The Python checks (tests/oracle, tests/capture, tests/dialogues): dpx-decode
# and capwrite against tshark, against the call flows written and against
# the sample captures.  Their messages come from the project's generator
# (tools/camelgen) and, with the reference kit beside the repository
# (../shared/tools or $DPX_REFERENCE_TOOLS), from the kit's too.  Each
# reports itself skipped (exit status 77) only without a system program
# make deps installs: tshark, Chromium for flow_render.  The programs they
# start run under the emulator of a build for another machine.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    add_test(NAME camelgen_selftest
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/../tools/camelgen/test_camelgen.py)
    set_tests_properties(camelgen_selftest PROPERTIES TIMEOUT 300)
endif()
if(Python3_Interpreter_FOUND AND TARGET dpx-decode AND TARGET capwrite)
    set(emulator "")
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        set(emulator --emulator=${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
    set(python ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR})
    set(decoder --decoder $<TARGET_FILE:dpx-decode> ${emulator})
    set(programs ${decoder} --capwrite $<TARGET_FILE:capwrite>)
    add_test(NAME oracle_compare COMMAND ${python}/oracle/oracle_compare.py ${decoder})
    add_test(NAME capwrite_samples COMMAND ${python}/capture/capture_check.py ${programs} --samples)
    add_test(NAME capwrite_tshark COMMAND ${python}/capture/capture_check.py ${programs} --written)
    add_test(NAME capture_compare COMMAND ${python}/capture/capture_check.py ${programs} --compare)
    add_test(NAME follow_check COMMAND ${python}/dialogues/follow_check.py ${programs})
    add_test(NAME flow_render COMMAND ${python}/dialogues/follow_check.py ${programs} --render)
    set(reference oracle_compare capwrite_tshark capture_compare follow_check flow_render)
    set_tests_properties(capwrite_samples ${reference} PROPERTIES
        SKIP_RETURN_CODE 77
        TIMEOUT 1800
        ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1")
    set_tests_properties(${reference} PROPERTIES LABELS "reference")
    # The ClickHouse schema, dpx-load and the shipped queries on a cluster of
    # two local clickhouse-server processes (make deps installs them), data
    # under the build directory.
    add_test(NAME clickhouse_cluster
        COMMAND ${python}/clickhouse/cluster_check.py ${programs} --workdir ${CMAKE_BINARY_DIR}/clickhouse-check)
    set_tests_properties(clickhouse_cluster PROPERTIES
        SKIP_RETURN_CODE 77
        TIMEOUT 900
        ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1")
    # The commands of the README's and docs/'s sh blocks, run as written from
    # the repository root: they name build/native, so the native build only.
    if(CMAKE_BINARY_DIR STREQUAL "${CMAKE_SOURCE_DIR}/build/native")
        add_test(NAME docs_commands COMMAND ${python}/docs/commands_check.py --root ${CMAKE_SOURCE_DIR})
        set_tests_properties(docs_commands PROPERTIES TIMEOUT 300)
    endif()
endif()
