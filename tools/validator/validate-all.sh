#!/bin/sh
# Validates every shipped puzzle: the offline collections under
# assets/database and the online ones under server-data. Every puzzle must be
# unique, none may need search, nine in ten must need line logic only, and
# numbers must not repeat across the two (progress files are named by them).
# Usage: tools/validator/validate-all.sh [path/to/puzzle-validator]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
validator=${1:-"$here/build/tools/validator/puzzle-validator"}
exec "$validator" --quiet --max-tier probing --min-line-share 0.9 \
    "$here/assets/database/local-db-offline.json" "$here/server-data/local-db-online.json"
