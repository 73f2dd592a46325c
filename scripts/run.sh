#!/usr/bin/env bash
# Builds the client, the demo and the sound pack, starts the demo table server and the demo lobby,
# which starts the client, and plays hands against three robot players.
# On a display the demo plays until the client ends. Without one it runs under Xvfb at
# 1280 x 1024 for MORVAST_DEMO_HANDS hands (default 3), saves the screen mid-hand and after each
# score sheet under build/demo/ (a click on the table puts each sheet away once the next hand is
# dealt), prints the paths and ends.
#   MORVAST_DEMO_PORT   the table server's loopback port (default 47000)
#   MORVAST_DEMO_SEED   the seed of the walls and the robots' play (default 1)
#   MORVAST_DEMO_HANDS  the hands of a run without a display (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
# Paths inside the checkout are hashed relative to it, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset default
cmake --build --preset default --target morvast demo_server demo_lobby demo_shots sound_pack

port="${MORVAST_DEMO_PORT:-47000}"
seed="${MORVAST_DEMO_SEED:-1}"
hands="${MORVAST_DEMO_HANDS:-3}"
shots="$PWD/build/demo"
work="$(mktemp -d)"
export MORVAST_STATE_DUMP="$work/state.json"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

lobby=(build/tools/demo/demo_lobby "$PWD/build/morvast" "$port")

if [ -n "${DISPLAY:-}" ]; then
  build/tools/demo/demo_server --seed "$seed" "$port" &
  pids+=($!)
  echo "run.sh: the table server listens on 127.0.0.1:$port; the lobby starts the client"
  "${lobby[@]}"
  exit 0
fi

# Without a display: the demo at five times the pace, the screen grabbed as it plays; the grabber
# clicks the table through the client's input seam to put each read score sheet away.
export MORVAST_TIME_SCALE="${MORVAST_TIME_SCALE:-5}"
export MORVAST_INPUT="$work/input"
rm -rf "$shots"
mkdir -p "$shots"
cat >"$work/headless.sh" <<'EOF'
set -euo pipefail
build/tools/demo/demo_server --seed "$1" --hands "$2" "$3" >"$5/server.log" &
server=$!
"${@:6}" >"$5/lobby.log" 2>&1 &
lobby=$!
status=0
build/tools/demo/demo_shots "$MORVAST_STATE_DUMP" "$MORVAST_INPUT" "$4" "$2" || status=$?
kill "$lobby" "$server" 2>/dev/null || true
grep -E "settled|game over" "$5/server.log" | sed 's/^/run.sh: /' || true
exit "$status"
EOF
echo "run.sh: no display: $hands hands under Xvfb at 1280 x 1024, $MORVAST_TIME_SCALE times faster"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash "$work/headless.sh" "$seed" "$hands" "$port" "$shots" "$work" "${lobby[@]}" |
  sed 's/^demo_shots: /run.sh: screenshot /'
echo "run.sh: the screenshots are in $shots"
