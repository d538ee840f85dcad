#!/usr/bin/env bash
# Packs the images listed in art/atlas-main.txt into the main atlas of every
# resolution, with the content key of the build settings.
#
#   art/pack-atlas.sh [BUILD_DIR]     (default: build; needs the atlas-packer target)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../build}"
packer="$build/tools/atlas_packer/atlas-packer"
[ -x "$packer" ] || { echo "build the atlas-packer target first: $packer" >&2; exit 1; }
for res in hd nd md; do
  "$packer" "$here/../assets" "$here/atlas-main.txt" "$res"
done
