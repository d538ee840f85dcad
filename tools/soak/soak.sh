#!/usr/bin/env bash
# One virtual hour (MINUTES, default 60) of random play on a 25 x 25 board
# through the automation interface, headless on the virtual clock. Resident
# memory is read from /proc when each minute's dump appears; the dumps give
# the node count. Prints one line per minute and the figures.
#
#   tools/soak/soak.sh [MINUTES] [SEED] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes="${1:-60}"
seed="${2:-1}"
game="${3:-build}/platform/tessarine"
work="$(mktemp -d "${TMPDIR:-/tmp}/tessarine-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT

python3 tools/soak/make_soak_script.py "$work" "$minutes" "$seed" >"$work/soak.script"
"$game" --headless --virtual-clock --seed "$seed" --data-dir "$work/data" --script "$work/soak.script" \
  >"$work/game.log" 2>&1 &
pid=$!
: >"$work/rss"
seen=-1
while kill -0 "$pid" 2>/dev/null; do
  for ((m = seen + 1; m <= minutes; m++)); do
    [ -f "$work/minute-$(printf '%02d' $m).json" ] || break
    rss="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)"
    echo "$m $rss" >>"$work/rss"
    seen=$m
  done
  sleep 0.02
done
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { tail -n 20 "$work/game.log"; echo "soak: the game ended with $status" >&2; exit 1; }

python3 - "$work" "$minutes" <<'PY'
import json, sys
work, minutes = sys.argv[1], int(sys.argv[2])
rss = dict(tuple(map(int, line.split())) for line in open(work + "/rss"))
def count(node, pred):
    return pred(node) + sum(count(c, pred) for c in node.get("children", []))
rows = []
for m in range(minutes + 1):
    try:
        tree = json.load(open("%s/minute-%02d.json" % (work, m)))
    except OSError:
        continue
    nodes = count(tree, lambda n: 1)
    cells = count(tree, lambda n: 1 if n.get("class") == "GridCellNode" else 0)
    rows.append((m, rss.get(m, 0), nodes, cells))
    print("minute %2d  rss %7d kB  nodes %5d  board cells %4d" % rows[-1])
board = [r for r in rows if r[3] == 625]
late = [r[1] for r in rows if r[0] >= 5 and r[1] > 0]
print("minutes on the board: %d of %d" % (len(board), len(rows)))
if late:
    print("rss from minute 5: min %d kB, max %d kB, last %d kB (growth %+d kB)" %
          (min(late), max(late), late[-1], late[-1] - late[0]))
if board:
    print("nodes on the board: min %d, max %d" % (min(r[2] for r in board), max(r[2] for r in board)))
PY
