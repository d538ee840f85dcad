#!/usr/bin/env bash
# Renders every SVG of art/svg into the game's image folders with rsvg-convert:
# images-hd (2x), images-nd (1x), images-md (0.5x), or images/ for the few
# pictures of which one size serves every resolution. Sizes come from
# art/images.tsv, written by art/generate.py.
#
#   art/render.sh            render everything
#   art/render.sh PATTERN    only images whose name matches the grep pattern
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$here/../assets"
list="$here/images.tsv"
pattern="${1:-.}"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (Debian: librsvg2-bin)" >&2; exit 1; }

jobs_file="$(mktemp)"
trap 'rm -f "$jobs_file"' EXIT

while IFS=$'\t' read -r svg name w h folder; do
  [[ "$svg" == \#* || -z "$svg" ]] && continue
  grep -q -e "$pattern" <<<"$name" || continue
  if [[ "$folder" == common ]]; then
    printf '%s\t%s\t%s\t%s\n' "$here/$svg" "$assets/images/$name" "$w" "$h" >>"$jobs_file"
  else
    for res in hd:2 nd:1 md:0.5; do
      scale="${res#*:}"
      rw=$(awk -v a="$w" -v s="$scale" 'BEGIN { v = int(a * s + 0.5); print (v < 1 ? 1 : v) }')
      rh=$(awk -v a="$h" -v s="$scale" 'BEGIN { v = int(a * s + 0.5); print (v < 1 ? 1 : v) }')
      printf '%s\t%s\t%s\t%s\n' "$here/$svg" "$assets/images-${res%%:*}/$name" "$rw" "$rh" >>"$jobs_file"
    done
  fi
done <"$list"

render_one() {
  IFS=$'\t' read -r src dst w h <<<"$1"
  mkdir -p "$(dirname "$dst")"
  rsvg-convert --format=png -w "$w" -h "$h" "$src" -o "$dst"
}
export -f render_one

tr '\n' '\0' <"$jobs_file" | xargs -0 -P 4 -I{} bash -c 'render_one "$1"' _ {}
echo "rendered $(wc -l <"$jobs_file") files"
