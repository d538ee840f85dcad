#!/bin/sh
# Validates every shipped puzzle: the offline collections under
# assets/database and the online ones under server-data. Every puzzle must be
# unique, none may need search, and nine in ten must need line logic only.
# Usage: tools/validator/validate-all.sh [path/to/puzzle-validator]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
validator=${1:-"$here/build/tools/validator/puzzle-validator"}
status=0
for root in "$here/assets/database/local-db-offline.json" "$here/server-data/local-db-online.json"; do
    echo "validating $root"
    "$validator" --quiet --max-tier probing --min-line-share 0.9 "$root" || status=1
done
# Offline and online numbers share one space: progress files are named by them.
"$validator" --quiet --max-tier probing "$here/assets/database/local-db-offline.json" \
    "$here/server-data/local-db-online.json" >/dev/null || status=1
exit $status
