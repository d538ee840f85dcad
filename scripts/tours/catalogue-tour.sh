#!/usr/bin/env bash
# Walks the catalogue, and then the other screens (screens-walk.script, into
# OUT/<lang>/screens), headless on the virtual clock, with the local game
# server, and writes screenshots and tree dumps of every step into OUT/en and
# OUT/ru:   scripts/tours/catalogue-tour.sh [OUT]   (default play-output/tour)
# The game and the server must be built (./scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${1:-play-output/tour}"
GAME=./build/platform/tessarine
SERVER=./build/tools/game_server/tessarine-server
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

SERVER_PID=""
SERVER_LOG="$(mktemp -t tessarine-tour-server.XXXXXX)"
stop_server() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  SERVER_PID=""
}
trap 'stop_server; rm -f "$SERVER_LOG"' EXIT INT TERM

# Starts the server on port $1 (0: a free one) and sets PORT.
start_server() {
  : >"$SERVER_LOG"
  "$SERVER" --port "$1" >"$SERVER_LOG" 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 1 100); do
    if grep -q "listening on" "$SERVER_LOG"; then break; fi
    sleep 0.05
  done
  PORT="$(sed -n 's#^listening on http://127.0.0.1:\([0-9]*\).*#\1#p' "$SERVER_LOG" | head -1)"
  [ -n "$PORT" ] || { echo "tour: the game server did not start" >&2; exit 1; }
}

play() {  # play LANG SCRIPT DIR
  sed "s#OUT#$3#g" "scripts/tours/$2" >"$3/.script"
  "$GAME" --headless --virtual-clock --seed 1 --lang "$1" --data-dir "$3/data" \
    --server "http://127.0.0.1:$PORT" --script "$3/.script" >"$3/.log-${2%.script}" 2>&1
}

for lang in en ru; do
  dir="$OUT/$lang"
  rm -rf "$dir"
  mkdir -p "$dir"
  start_server 0
  play "$lang" catalogue-walk.script "$dir"
  stop_server
  # Down while the dialog comes up, back before its button is pressed.
  ( for _ in $(seq 1 600); do [ -f "$dir/31-connection-error.png" ] && break; sleep 0.05; done
    "$SERVER" --port "$PORT" >"$SERVER_LOG" 2>&1 & echo $! >"$dir/.server-pid"; wait ) &
  WATCHER=$!
  play "$lang" catalogue-offline-server.script "$dir"
  kill "$(cat "$dir/.server-pid")" 2>/dev/null || true
  wait "$WATCHER" 2>/dev/null || true
  rm -f "$dir/.server-pid" "$dir/.script"
  mkdir -p "$dir/screens"
  start_server 0
  play "$lang" screens-walk.script "$dir/screens"
  stop_server
  rm -f "$dir/screens/.script"
  echo "tour: $dir"
done
