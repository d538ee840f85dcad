#!/usr/bin/env bash
# Renders the desktop icon (written by art/generate.py) into the icon theme
# sizes that `cmake --install` puts under share/icons/hicolor/. The renders are
# committed, like the game's images, so building needs no drawing tools.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
hicolor="$here/../platform/desktop/share/icons/hicolor"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (Debian: librsvg2-bin)" >&2; exit 1; }

for size in 48 128 256; do
  mkdir -p "$hicolor/${size}x${size}/apps"
  rsvg-convert --format=png -w "$size" -h "$size" "$hicolor/scalable/apps/tessarine.svg" \
    -o "$hicolor/${size}x${size}/apps/tessarine.png"
done
echo "rendered the icon at 48, 128 and 256 pixels"
