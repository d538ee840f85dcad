#!/usr/bin/env bash
# Remakes the README's screenshots: plays the headless demo into a temporary
# folder and scales the chosen stages to 640 x 400 with rsvg-convert (which
# scripts/setup.sh installs), so they stay small in the repository.
#
#   docs/make-screenshots.sh     (after ./scripts/setup.sh has built the game)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d -t tessarine-shots.XXXXXX)"
trap 'rm -rf "$work"' EXIT
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (Debian: librsvg2-bin)" >&2; exit 1; }

(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/build/platform/tessarine" \
  --assets "$root/assets" --headless --virtual-clock --seed 1 --data-dir "$work/data" \
  --script "$root/scripts/demo.script" >"$work/demo.log" 2>&1) || { cat "$work/demo.log" >&2; exit 1; }

# The demo stage, then the name it has here.
shots=(
  "03-main-menu main-menu"
  "07-strokes board"
  "10-ceremony-stars ceremony"
)
for entry in "${shots[@]}"; do
  read -r stage name <<<"$entry"
  # rsvg-convert reads a picture only beside its SVG; scaling the SVG scales it.
  cp "$work/play-output/$stage.png" "$work/$stage.png"
  printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1280" height="800"><image width="1280" height="800" xlink:href="%s.png"/></svg>\n' \
    "$stage" >"$work/$stage.svg"
  rsvg-convert --format=png -w 640 -h 400 "$work/$stage.svg" -o "$root/docs/$name.png"
done
ls -l "$root"/docs/*.png
