#!/usr/bin/env bash
# Builds the client and the demo, starts the demo table server and the demo lobby, which starts the
# client, on the user's display (under Xvfb when there is none), and stops the demo when the client
# ends. The client's state dump shows when it has logged in at the table server and when the hand
# has started.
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

# Reports once the dump shows the session logged in, then once it shows the hand started (the turned
# tile's place set by the wild tile).
(
  waitFor() {
    for _ in $(seq 1 300); do
      if grep -qE "$1" "$MORVAST_STATE_DUMP" 2>/dev/null; then return 0; fi
      sleep 0.1
    done
    return 1
  }
  if ! waitFor '"loggedIn": -1'; then
    echo "run.sh: the client did not log in within 30 s" >&2
    exit 1
  fi
  echo "run.sh: the client is logged in at the table server on 127.0.0.1:$port"
  if waitFor '"fanPaiPos": [1-9]'; then
    echo "run.sh: a hand has started: the walls are built and opened, the wild tile is shown"
  else
    echo "run.sh: no hand started within 30 s of the login" >&2
  fi
) &
pids+=($!)

lobby=(build/tools/demo/demo_lobby "$PWD/build/morvast" "$port")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${lobby[@]}"
else
  "${lobby[@]}"
fi
