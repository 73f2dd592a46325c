#!/usr/bin/env bash
# Builds the client and the demo, starts the demo table server and the demo lobby, which starts the
# client, on the user's display (under Xvfb when there is none), and stops the demo when the client
# ends. The client's state dump shows when it has logged in at the table server, when the first
# hand has started, been dealt, played and shown down, and when the next hand has started.
#   MORVAST_DEMO_PORT   the table server's loopback port (default 47000)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
# Paths inside the checkout are hashed relative to it, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset default
cmake --build --preset default --target morvast demo_server demo_lobby

port="${MORVAST_DEMO_PORT:-47000}"
work="$(mktemp -d)"
export MORVAST_STATE_DUMP="$work/state.json"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

build/tools/demo/demo_server "$port" &
pids+=($!)

# Reports each step of the first hand as the dump shows it: the session logged in, the hand started
# (the turned tile's place set by the wild tile), dealt (the deal's state after the single draws), a
# discard in the centre, the win and showdown, then the next hand's start.
(
  waitFor() {
    for _ in $(seq 1 $(($2 * 10))); do
      if grep -qE "$1" "$MORVAST_STATE_DUMP" 2>/dev/null; then return 0; fi
      sleep 0.1
    done
    echo "run.sh: not seen within $2 s: $3" >&2
    return 1
  }
  waitFor '"loggedIn": -1' 30 "the login" || exit 1
  echo "run.sh: the client is logged in at the table server on 127.0.0.1:$port"
  waitFor '"fanPaiPos": [1-9]' 30 "a hand start" || exit 1
  echo "run.sh: a hand has started: the walls are built and opened, the wild tile is shown"
  waitFor '"dealState": 1' 30 "the deal" || exit 1
  echo "run.sh: the hand is dealt: 13 tiles to each seat, the dealer's 14th"
  waitFor '"outTile": [1-9]' 30 "a discard" || exit 1
  echo "run.sh: the seats draw and discard in turn (on your turn the server offers a pass and," \
    "when no discard comes within the offer's 8 s, discards the tile you drew)"
  waitFor '"winnerPos": [0-3]' 300 "a win" || exit 1
  echo "run.sh: the hand is won and shown down: every hand lies face up"
  waitFor '"handCount": 2' 60 "the next hand" || exit 1
  echo "run.sh: the hand was settled, the client answered Ready and the next hand has started; the demo goes on"
) &
pids+=($!)

lobby=(build/tools/demo/demo_lobby "$PWD/build/morvast" "$port")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${lobby[@]}"
else
  "${lobby[@]}"
fi
