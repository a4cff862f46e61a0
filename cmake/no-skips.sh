#!/bin/sh
# Reads a ctest run's output (file $1) and lists the tests it skipped.  A
# skipped test did not run: with CI=true any skip fails the run (exit 1),
# elsewhere the list is a warning.  A test may skip only for a missing system
# program, which `make deps` installs.
log=$1
skipped=$(grep -e '(Skipped)' -e '\*\*\*Skipped' "$log" | sort -u)
[ -z "$skipped" ] && exit 0
echo "tests skipped (did not run):"
echo "$skipped"
if [ "$CI" = true ]; then
    echo "CI=true: a skipped test fails the run (make deps installs what the tests need)" >&2
    exit 1
fi
exit 0
