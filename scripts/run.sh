#!/usr/bin/env bash
# Builds the client, the demo and the sound pack, starts the demo table server and, once it
# listens, the demo lobby, which starts the client, and plays hands against three robot players.
# On a display the demo plays until the player leaves the table (the window's close or the exit
# dialog). Without one it runs under Xvfb at 1280 x 1024 for MORVAST_DEMO_HANDS hands (default 3),
# saves the screen mid-hand and after each score sheet under build/demo/ (a click on the table
# puts each sheet away once the next hand is dealt), prints the paths and ends.
#   MORVAST_DEMO_PORT   the table server's port (default 47000)
#   MORVAST_DEMO_SEED   the seed of the walls and the robots' play (default 1)
#   MORVAST_DEMO_HANDS  the hands of a run without a display (default 3)
# A table for people (on a display):
#   run.sh --host [--listen ADDRESS]      the people's table (on ADDRESS, a dotted IPv4 address,
#                                         default 127.0.0.1) and a first player, "host"
#   run.sh --join HOST:PORT --name NICK   another player at that table (HOST a dotted IPv4 address
#                                         or a host name; NICK 1 to 16 single-byte characters, no $)
#   --verbose   also the build's lines, the table server's frames and the lobby's messages
#               (MORVAST_VERBOSE=1 for the demo programs); --help prints this usage
# A bad value or option ends the run at once with a line that names it (scripts/run_values.sh); a
# table server that cannot listen ends it with a line that says why (scripts/run_table.sh), before
# anything else starts.
# Without a display, --host seats three players (host, ann, bob) and a robot at the people's table
# under Xvfb and saves the host's screen as the demo does, under build/demo/people/.
set -euo pipefail
# shellcheck source=scripts/run_values.sh
source "$(dirname "$0")/run_values.sh"
# shellcheck source=scripts/run_table.sh
source "$(dirname "$0")/run_table.sh"
mode=demo
listen=127.0.0.1
listen_given=
server=
name=
name_given=
verbose=
usage_line() {
  echo "usage: run.sh [--host [--listen ADDRESS] | --join HOST:PORT --name NICK] [--verbose] [--help]"
}
usage() {
  usage_line >&2
  refuse "$1"
}
while [ $# -gt 0 ]; do
  case "$1" in
    --host | --join) [ "$mode" = demo ] || usage "give --host or --join, once" ;;&
    --join | --listen | --name) [ $# -ge 2 ] || usage "$1 needs a value" ;;&
    --host) mode=host ;;
    --join) mode="join"; server="$2"; shift ;;
    --listen) listen="$2"; listen_given=1; shift ;;
    --name) name="$2"; name_given=1; shift ;;
    --verbose) verbose=1 ;;
    --help) usage_line; sed -n '2,/^set -euo/{/^# /s/^# \{0,1\}//p}' "$0"; exit 0 ;;
    *) usage "unknown option $1" ;;
  esac
  shift
done
check_run_values
cd "$(dirname "$0")/.."
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
bash scripts/setup-deps.sh
# Paths inside the checkout are hashed relative to it, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=(cmake --build --preset default --target morvast demo_server demo_lobby demo_shots sound_pack)
if [ -n "$verbose" ]; then
  export MORVAST_VERBOSE=1
  cmake --preset default
  "${build[@]}"
elif ! { cmake --preset default && "${build[@]}"; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  echo "run.sh: the build failed (its lines above)" >&2
  exit 1
else
  steps=$(grep -c '^\[[0-9]*/[0-9]*\]' "$work/build.log" || true)
  echo "run.sh: the client, the demo and the sound pack are built in build/ (build steps run: $steps)"
fi
# Qt warns on every start when the session has no runtime folder (a root shell without a login):
# the run's own, private to it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

port="${MORVAST_DEMO_PORT:-47000}"
seed="${MORVAST_DEMO_SEED:-1}"
hands="${MORVAST_DEMO_HANDS:-3}"
shots="$PWD/build/demo"
# The people's table's pictures lie beside the demo's.
[ "$mode" = host ] && shots="$shots/people"

lobby=(build/tools/demo/demo_lobby "$PWD/build/morvast" "$port")

if [ "$mode" != demo ] && [ -n "${DISPLAY:-}" ]; then
  # Each player's client gets a lobby bus of its own, so that several can run on one machine.
  export MORVAST_BUS_DIR="$work/bus"
  if [ "$mode" = host ]; then
    start_table build/tools/demo/demo_server --people --listen "$listen" --seed "$seed" "$port"
    echo "run.sh: the people's table listens on $listen:$port; friends join with"
    echo "run.sh:   bash scripts/run.sh --join $listen:$port --name NICK"
    follow_table
    server="$listen:$port"
    name="${name:-host}"
  else
    echo "run.sh: $name joins the table at $server"
  fi
  status=0
  build/tools/demo/demo_lobby "$PWD/build/morvast" --name "$name" --server "$server" || status=$?
  [ "$mode" != host ] || echo "run.sh: the people's table at $server closes for the others"
  exit "$status"
fi

if [ -n "${DISPLAY:-}" ]; then
  start_table build/tools/demo/demo_server --seed "$seed" "$port"
  echo "run.sh: the table server listens on 127.0.0.1:$port; the lobby starts the client"
  follow_table
  status=0
  "${lobby[@]}" || status=$?
  exit "$status"
fi

# Without a display: the demo at five times the pace, the screen grabbed as it plays; the grabber
# follows the client's state dump and clicks the table through its input seam to put each read
# score sheet away. On a display the client writes no dump unless MORVAST_STATE_DUMP asks for one.
export MORVAST_STATE_DUMP="$work/state.json"
export MORVAST_TIME_SCALE="${MORVAST_TIME_SCALE:-5}"
export MORVAST_INPUT="$work/input"
if [ "$mode" = host ]; then
  start_table build/tools/demo/demo_server --people --seed "$seed" --hands "$hands" "$port"
else
  start_table build/tools/demo/demo_server --seed "$seed" --hands "$hands" "$port"
fi
echo "run.sh: the table server listens on 127.0.0.1:$port"
follow_table --faults
rm -f "$shots"/hand-*.png
mkdir -p "$shots"
cat >"$work/headless.sh" <<'EOF'
set -euo pipefail
"${@:6}" >"$5/lobby.log" 2>&1 &
lobby=$!
status=0
build/tools/demo/demo_shots "$MORVAST_STATE_DUMP" "$MORVAST_INPUT" "$4" "$2" || status=$?
kill "$lobby" 2>/dev/null || true
grep -E "settled|game over" "$5/server.log" | sed 's/^/run.sh: /' || true
exit "$status"
EOF
if [ "$mode" = host ]; then
  # Three players and a robot at the people's table, each client on a screen of its own (so that no window
  # covers the host's) with its own bus, dump and input seam. A grabber follows each client, clicks
  # its read sheets away and declares the wins it is offered, as the robots do; the host's saves its
  # pictures, the others' stay in the work folder.
  cat >"$work/people.sh" <<'EOF'
set -euo pipefail
pids=()
names=(host ann bob)
for screen in 0 1 2; do
  name="${names[$screen]}"
  mkdir -p "$5/$name"
  DISPLAY="$DISPLAY.$screen" MORVAST_BUS_DIR="$5/$name/bus" MORVAST_STATE_DUMP="$5/$name/state.json" \
    MORVAST_INPUT="$5/$name/input" build/tools/demo/demo_lobby "$PWD/build/morvast" \
    --name "$name" --server "127.0.0.1:$3" >"$5/$name/lobby.log" 2>&1 &
  pids+=($!)
  if [ "$screen" != 0 ]; then
    DISPLAY="$DISPLAY.$screen" build/tools/demo/demo_shots --declare-wins "$5/$name/state.json" \
      "$5/$name/input" "$5/$name/shots" "$2" >"$5/$name/shots.log" 2>&1 &
    pids+=($!)
  fi
done
status=0
DISPLAY="$DISPLAY.0" build/tools/demo/demo_shots --declare-wins "$5/host/state.json" \
  "$5/host/input" "$4" "$2" || status=$?
kill "${pids[@]}" 2>/dev/null || true
grep -E "settled|^demo_server: hand [0-9]+, dealer" "$5/server.log" | sed 's/^/run.sh: /' || true
exit "$status"
EOF
  headless=(bash "$work/people.sh" "$seed" "$hands" "$port" "$shots" "$work")
  echo "run.sh: no display: three players and a robot, $hands hands under Xvfb, $MORVAST_TIME_SCALE times faster"
else
  headless=(bash "$work/headless.sh" "$seed" "$hands" "$port" "$shots" "$work" "${lobby[@]}")
  echo "run.sh: no display: $hands hands under Xvfb at 1280 x 1024, $MORVAST_TIME_SCALE times faster"
fi
screens="-screen 0 1280x1024x24"
if [ "$mode" = host ]; then
  screens="$screens -screen 1 1280x1024x24 -screen 2 1280x1024x24"
fi
xvfb-run -a -s "$screens" "${headless[@]}" |
  sed 's/^demo_shots: /run.sh: screenshot /'
echo "run.sh: the screenshots are in $shots"
