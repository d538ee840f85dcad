#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it plays a short
# demo headless and writes screenshots to play-output/ instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/platform/tessarine --assets assets "$@"
fi
mkdir -p play-output
echo "play: no display found, running headless; screenshots go to play-output/"
exec ./build/platform/tessarine --assets assets --headless --virtual-clock \
  --data-dir play-output/data --script scripts/demo.script "$@"
