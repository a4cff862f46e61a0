#!/bin/sh
# Writes everything the module shows a host, and what dpx-decode makes of
# it, into one directory: the served tables, every pass's output (JSON: the
# decoded fields, display, message view and key fields; text with every
# field and its bit ranges), ek, rows, summaries, statistics and dialogues,
# over the bundled samples, the test corpora and a camelgen corpus.  Run it
# before and after a change that must not change behaviour and compare:
#
#   tools/catalogue/dump_outputs.sh build/native /tmp/before
#   ... change, rebuild ...
#   tools/catalogue/dump_outputs.sh build/native /tmp/after
#   diff -r /tmp/before /tmp/after
set -eu
build=${1:?usage: dump_outputs.sh BUILD_DIR OUT_DIR}
out=${2:?usage: dump_outputs.sh BUILD_DIR OUT_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out/inputs"
build=$(cd "$build" && pwd)
out=$(cd "$out" && pwd)
decode="$build/dpx-decode --jobs 1"

$decode --tables >"$out/tables.json"

# Hex-only copies of the inputs ("HEX | text" lines of real_encodings.txt
# keep their hex).
for f in "$root"/samples/*.txt "$root"/samples/*.hex "$root"/tests/data/*.txt \
         "$root"/tests/cap/real_encodings.txt; do
    sed -e 's/ |.*//' "$f" >"$out/inputs/$(basename "$f")"
done
python3 "$root/tools/camelgen/camelgen.py" corpus -n 3000 --seed 31 --comments \
    >"$out/inputs/camelgen.txt"
for f in "$root"/samples/*.pcap "$root"/samples/*.pcapng; do
    cp "$f" "$out/inputs/"
done

# Relative input names: the file member of the outputs does not depend on
# where OUT_DIR is.
cd "$out"
for f in inputs/*; do
    n=$(basename "$f")
    $decode --format json "$f" >"$out/$n.json" 2>&1 || true
    $decode --fields all --spans "$f" >"$out/$n.all" 2>&1 || true
    $decode --fields list "$f" >"$out/$n.list" 2>&1 || true
    $decode --pass md,display,view,keys "$f" >"$out/$n.text" 2>&1 || true
    $decode --format ek "$f" >"$out/$n.ek" 2>&1 || true
    $decode --format rows "$f" >"$out/$n.rows" 2>&1 || true
    $decode --summary "$f" >"$out/$n.summary" 2>&1 || true
    $decode --stats "$f" >"$out/$n.stats" 2>&1 || true
    $decode --stats srt "$f" >"$out/$n.srt" 2>&1 || true
    $decode --dialogues --format json "$f" >"$out/$n.dialogues" 2>&1 || true
done
