#!/bin/sh
# Compares two builds of the validator puzzle by puzzle: what --tsv prints
# except the seconds, which no two runs share. A change to the solver that
# is meant to be faster only must leave this empty. Checks every shipped
# puzzle and the outside corpus, and any folder of .non files given after the
# two validators twice: as it is, and with the stored pictures taken out
# (the clue-only case, where the search is widest).
# The benchmark writes its random boards for this: TESSARINE_BENCH_BOARDS=DIR
# bench/validator_bench --benchmark_filter=Random30x30/300boards/CluesOnly
# Usage: tools/validator/compare-verdicts.sh OLD-VALIDATOR NEW-VALIDATOR [FOLDER...]
# Exit status 1 when any line differs.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 OLD-VALIDATOR NEW-VALIDATOR [FOLDER...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")/../.." && pwd)
old=$1 new=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each set is one run of each validator over the set's files, compared line by line.
compare() {
    name=$1
    shift
    "$old" --tsv "$@" 2>/dev/null | cut -f1-3,5- >"$work/old" || true
    "$new" --tsv "$@" 2>/dev/null | cut -f1-3,5- >"$work/new" || true
    lines=$(wc -l <"$work/old")
    if cmp -s "$work/old" "$work/new"; then
        echo "same     $name ($lines puzzles)"
    else
        echo "DIFFERS  $name"
        diff "$work/old" "$work/new" | head -20
        status=1
    fi
}

status=0
compare shipped "$here/assets/database/local-db-offline.json" "$here/server-data/local-db-online.json"
compare corpus "$here"/tests/data/corpus/*/*.non
for folder in "$@"; do
    compare "$folder" "$folder"/*.non
    bare="$work/bare"
    rm -rf "$bare" && mkdir "$bare"
    for f in "$folder"/*.non; do sed '/^goal/d' "$f" >"$bare/$(basename "$f")"; done
    compare "$folder, clues only" "$bare"/*.non
done
exit $status
