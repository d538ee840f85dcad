#!/usr/bin/env bash
# Builds the game's sound effects from pure synthesis, so every file can be
# remade from this script alone. Needs sox with Ogg Vorbis support
# (Debian: sox libsox-fmt-all).
#
#   art/sounds/make-sounds.sh [output-folder]    (default: assets/sounds)
#
# Every effect is peak-normalised to the same level (gain -n) and gets short
# fades so that nothing starts or stops with a pop. -R keeps sox's random
# parts (dither, Ogg serial numbers) repeatable, so reruns give the same bytes.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../assets/sounds}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=44100
level=-3
sx() { sox -R -q "$@"; }

# A soft bell-like note: a sine with a quieter octave partial, fast attack and
# exponential-ish decay. $1 file, $2 frequency, $3 length in seconds.
bell() {
  local f="$1" freq="$2" len="$3"
  sx -n -r $rate -c 1 "$work/a.wav" synth "$len" sine "$freq" fade q 0.004 "$len" "$len"
  sx -n -r $rate -c 1 "$work/b.wav" synth "$len" sine "$(echo "$freq * 2" | bc -l)" fade q 0.002 "$len" "$(echo "$len * 0.8" | bc -l)" vol 0.25
  sx -m "$work/a.wav" "$work/b.wav" "$f"
}

# Places note files at start offsets (seconds) and mixes them.
# Usage: arrange out.wav total_length file1 offset1 file2 offset2 ...
arrange() {
  local f="$1" total="$2"; shift 2
  local inputs=() i=0
  while [ $# -gt 0 ]; do
    # Silence before the note, plenty after it, then cut to the full length.
    sx "$1" "$work/p$i.wav" pad "$2" "$total"
    sx "$work/p$i.wav" "$work/q$i.wav" trim 0 "$total"
    inputs+=("$work/q$i.wav")
    i=$((i + 1)); shift 2
  done
  if [ ${#inputs[@]} -eq 1 ]; then cp "${inputs[0]}" "$f"; else sx -m "${inputs[@]}" "$f"; fi
}

finish() {
  # $1 source wav, $2 effect id
  sx "$1" -C 5 "$out/$2.ogg" gain -n $level
}

# click-on-menuitem: a rounded wooden "tock", 0.12 s.
sx -n -r $rate -c 1 "$work/m1.wav" synth 0.12 sine 620 fade q 0.002 0.12 0.11
sx -n -r $rate -c 1 "$work/m2.wav" synth 0.12 sine 1240 fade q 0.001 0.12 0.115 vol 0.3
sx -m "$work/m1.wav" "$work/m2.wav" "$work/menu.wav" lowpass 3000
finish "$work/menu.wav" click-on-menuitem

# click-on-tool: a lighter, higher tick, 0.07 s.
sx -n -r $rate -c 1 "$work/tool.wav" synth 0.07 sine 1320 fade q 0.001 0.07 0.065 lowpass 4000
finish "$work/tool.wav" click-on-tool

# short-click: the quietest colour of tap for fast repeated strokes, 0.045 s.
sx -n -r $rate -c 1 "$work/short.wav" synth 0.045 sine 900:700 fade q 0.001 0.045 0.04 lowpass 3000
finish "$work/short.wav" short-click

# show-dialog: a soft two-note "pop-up", 0.32 s.
bell "$work/d1.wav" 523.25 0.2
bell "$work/d2.wav" 783.99 0.24
arrange "$work/dialog.wav" 0.32 "$work/d1.wav" 0 "$work/d2.wav" 0.08
finish "$work/dialog.wav" show-dialog

# show-daily-reward: a bright rising sparkle of four quick notes, 0.9 s.
bell "$work/r1.wav" 783.99 0.5
bell "$work/r2.wav" 987.77 0.5
bell "$work/r3.wav" 1174.66 0.5
bell "$work/r4.wav" 1567.98 0.6
arrange "$work/reward.wav" 0.9 "$work/r1.wav" 0 "$work/r2.wav" 0.09 "$work/r3.wav" 0.18 "$work/r4.wav" 0.3
finish "$work/reward.wav" show-daily-reward

# level-complete: a major arpeggio that lands on a held chord, 1.8 s.
bell "$work/c1.wav" 523.25 1.0
bell "$work/c2.wav" 659.25 1.0
bell "$work/c3.wav" 783.99 1.1
bell "$work/c4.wav" 1046.50 1.4
bell "$work/c5.wav" 659.25 1.4
arrange "$work/complete.wav" 1.8 "$work/c1.wav" 0 "$work/c2.wav" 0.13 "$work/c3.wav" 0.26 \
  "$work/c4.wav" 0.4 "$work/c5.wav" 0.4
finish "$work/complete.wav" level-complete

# experience-long: a gentle rising shimmer with a tremolo, 1.6 s.
sx -n -r $rate -c 1 "$work/e1.wav" synth 1.6 sine 440:1320 fade q 0.08 1.6 0.6 tremolo 12 40
sx -n -r $rate -c 1 "$work/e2.wav" synth 1.6 sine 660:1980 fade q 0.1 1.6 0.7 tremolo 9 40 vol 0.35
sx -m "$work/e1.wav" "$work/e2.wav" "$work/exp.wav" lowpass 5000
finish "$work/exp.wav" experience-long

for f in "$out"/*.ogg; do
  printf '%-24s %ss\n' "$(basename "$f")" "$(soxi -D "$f")"
done
