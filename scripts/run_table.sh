# shellcheck shell=bash disable=SC2154  # work, pids: run.sh's
# The run command's table server, started before anything else of the run: it listens first and
# says so, or its failure ends the run. Sourced by run.sh, which sets work (the run's folder) and
# pids (what its end stops).

# Starts the table server, `$1` with the arguments after it, its printout in $work/server.log
# (the listening line first), and returns once it listens (table_pid its process). A failed
# listen ends the run with exit 1 and one line: the address, the reason and how to choose another
# port.
start_table() {
  local server="$1" port="${*: -1}" reason
  shift
  # Made before the server starts, so the wait below never reads a file its shell has yet to open.
  : >"$work/server.log"
  : >"$work/server.err"
  "$server" "$@" >>"$work/server.log" 2>>"$work/server.err" &
  table_pid=$!
  pids+=("$table_pid")
  until grep -q "listen" "$work/server.log"; do
    if ! kill -0 "$table_pid" 2>/dev/null; then
      reason="$(sed -n '1s/^demo_server: //p' "$work/server.err")"
      echo "run.sh: the table server ${reason:-ended before it listened}; choose another port" \
        "with MORVAST_DEMO_PORT, e.g. MORVAST_DEMO_PORT=$((port % 65535 + 1)) bash scripts/run.sh" >&2
      exit 1
    fi
    sleep 0.05
  done
}

# The table server's printout after its listening line (only its faults with --faults), on the
# terminal as it comes.
follow_table() {
  if [ "${1:-}" != --faults ]; then
    tail -n +2 -f --pid="$table_pid" "$work/server.log" &
    pids+=($!)
  fi
  tail -f --pid="$table_pid" "$work/server.err" >&2 &
  pids+=($!)
}
