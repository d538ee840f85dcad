#!/usr/bin/env bash
# Sets up, builds and starts the game with the local game server beside it,
# so sync, deals and online packs work out of the box. Without a display it
# plays a short demo headless and writes screenshots to play-output/ instead.
# Without the server (it did not start) the game runs on, offline.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

SERVER_PID=""
SERVER_LOG="$(mktemp -t tessarine-server.XXXXXX)"
stop_server() {
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
  fi
  rm -f "$SERVER_LOG"
}
trap stop_server EXIT INT TERM

# A free port on 127.0.0.1; the server names it on its first line.
SERVER_ARGS=()
if [ -x ./build/tools/game_server/tessarine-server ]; then
  ./build/tools/game_server/tessarine-server --port 0 >"$SERVER_LOG" 2>&1 &
  SERVER_PID=$!
  SERVER_URL=""
  for _ in $(seq 1 50); do
    SERVER_URL="$(sed -n 's/^listening on \(http:\/\/127\.0\.0\.1:[0-9]*\)$/\1/p' "$SERVER_LOG" | head -n 1)"
    [ -n "$SERVER_URL" ] && break
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$SERVER_URL" ]; then
    echo "play: game server at $SERVER_URL"
    SERVER_ARGS=(--server "$SERVER_URL")
  else
    echo "play: the game server did not start; playing offline"
  fi
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  ./build/platform/tessarine --assets assets "${SERVER_ARGS[@]}" "$@"
  exit $?
fi
# A newcomer every time: no saved progress, the same seed, the same pictures.
rm -rf play-output
mkdir -p play-output
echo "play: no display found, running headless; screenshots go to play-output/ (see README.md)"
./build/platform/tessarine --assets assets --headless --virtual-clock --seed 1 \
  --data-dir play-output/data --script scripts/demo.script "${SERVER_ARGS[@]}" "$@"
