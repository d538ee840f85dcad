#!/usr/bin/env bash
# Kills the game's saves (settings and progress) with SIGKILL at random
# moments, ROUNDS times, in one data folder, and after each kill checks what
# a starting game would find: every file readable and taken, none older than
# its last confirmed save, no temporary left once the game has started.
#
#   tools/kill_campaign/kill-campaign.sh [ROUNDS] [BUILD_DIR]   (default 1000, build)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${1:-1000}"
build="${2:-build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
storm="$build/tools/kill_campaign/tessarine-save-storm"
[ -x "$storm" ] || { echo "kill-campaign: build $storm first" >&2; exit 2; }

data="$(mktemp -d "${TMPDIR:-/tmp}/tessarine-kill-XXXXXX")"
log="$data.out"
trap 'rm -rf "$data" "$log"' EXIT
torn=0 lost=0 refused=0 stale=0 leftByKills=0 settingsSeen=0 progressSeen=0
lastSettings=0 lastProgress=0

last_confirmed() {  # KIND: the last N confirmed in this round, else the previous one
  local n
  n="$(grep "^$1 " "$log" | tail -n 1 | cut -d' ' -f2 || true)"
  echo "${n:-$2}"
}

for round in $(seq 1 "$rounds"); do
  "$storm" "$data" >"$log" 2>/dev/null &
  pid=$!
  # Anywhere from its start-up to some hundred saves into the run.
  sleep "0.$(printf '%03d' $((RANDOM % 120)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  lastSettings="$(last_confirmed settings "$lastSettings")"
  lastProgress="$(last_confirmed progress "$lastProgress")"
  found="$("$storm" --check "$data" 2>/dev/null)"
  removed="$(sed -n 's/^removed //p' <<<"$found")"
  settings="$(sed -n 's/^settings //p' <<<"$found")"
  progress="$(sed -n 's/^progress //p' <<<"$found")"
  left="$(sed -n 's/^left //p' <<<"$found")"
  leftByKills=$((leftByKills + removed))
  stale=$((stale + left))
  for kind in settings progress; do
    state="${!kind}"
    if [ "$kind" = settings ]; then confirmed=$lastSettings; else confirmed=$lastProgress; fi
    case "$state" in
      unreadable) torn=$((torn + 1)); echo "round $round: $kind file torn" >&2 ;;
      refused) refused=$((refused + 1)); echo "round $round: $kind file refused by the game" >&2 ;;
      missing) if [ "$confirmed" -gt 0 ]; then lost=$((lost + 1)); echo "round $round: $kind file lost" >&2; fi ;;
      *)
        # The save under way when the kill came may have landed unconfirmed.
        if [ "$state" -lt "$confirmed" ]; then
          lost=$((lost + 1)); echo "round $round: $kind holds $state, $confirmed was confirmed" >&2
        fi
        if [ "$kind" = settings ]; then settingsSeen=$state; lastSettings=$state; else progressSeen=$state; lastProgress=$state; fi ;;
    esac
  done
done

echo "kill campaign: $rounds kills; saves reached: settings $settingsSeen, progress $progressSeen"
echo "torn $torn, unreadable (refused by the game) $refused, lost or stale $lost, temporaries left after start $stale"
echo "temporaries left by the kills and removed at the next start: $leftByKills"
[ $((torn + refused + lost + stale)) -eq 0 ]
