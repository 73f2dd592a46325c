# shellcheck shell=bash disable=SC2154  # mode, listen, listen_given, server, name, name_given: run.sh's
# The run command's values, checked before anything is set up, built or started: a bad one ends
# the run with one line on stderr that names it and says why, exit 2. Sourced by run.sh, which sets
# mode (demo, host or join), listen, listen_given, server, name and name_given; the wording is the demo
# programs' own (tools/demo/demo_values.cpp).

refuse() {
  echo "run.sh: $*" >&2
  exit 2
}

# A whole number of low..high in decimal digits (leading zeros allowed).
whole_in() {
  local digits="$1"
  [[ $digits =~ ^[0-9]+$ ]] || return 1
  digits="${digits#"${digits%%[!0]*}"}"
  [ ${#digits} -le 18 ] || return 1
  ((10#${digits:-0} >= $2 && 10#${digits:-0} <= $3))
}

dotted() {
  local IFS=. part parts
  read -r -a parts <<<"$1"
  [[ $1 =~ ^[0-9.]+$ && ${#parts[@]} -eq 4 && $1 != *. ]] || return 1
  for part in "${parts[@]}"; do
    [[ $part =~ ^(0|[1-9][0-9]{0,2})$ ]] && ((part <= 255)) || return 1
  done
}

# Letters, digits and "-" in labels of 1 to 63, joined by "."; not digits and dots only.
host_name() {
  local label='[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?'
  [[ ${#1} -le 253 && $1 =~ ^$label(\.$label)*$ && ! $1 =~ ^[0-9.]+$ ]]
}

# A positive finite number as the client reads MORVAST_TIME_SCALE.
time_scale() {
  [[ $1 =~ ^\+?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$ ]] &&
    awk -v scale="${1#+}" 'BEGIN { exit !(scale + 0 > 0 && scale + 0 < 1e308) }'
}

readonly not_dotted='not a dotted IPv4 address (four numbers 0 to 255, such as 127.0.0.1)'

check_listen() {
  dotted "$listen" && return
  host_name "$listen" && refuse "--listen $listen: a host name; give a dotted IPv4 address such as 127.0.0.1"
  refuse "--listen $listen: $not_dotted"
}

# --join HOST:PORT: a dotted IPv4 address or a host name, as the client's direct connection takes.
check_server() {
  [[ $server == *:* ]] || refuse "--join $server: give HOST:PORT"
  local host="${server%:*}" port="${server##*:}"
  if ! dotted "$host" && ! host_name "$host"; then
    [[ $host =~ ^[0-9.]*$ ]] && refuse "--join $server: $not_dotted"
    refuse "--join $server: neither a dotted IPv4 address such as 127.0.0.1 nor a host name"
  fi
  whole_in "$port" 1 65535 || refuse "--join $server: give a port 1 to 65535 after the \":\""
}

# The account the client logs in with: 1 to 16 single-byte characters, no "$".
check_name() {
  local LC_ALL=C
  [ -n "$name" ] || refuse "--name $name: give a nickname of 1 to 16 single-byte characters"
  [[ $name == *[![:ascii:]]* ]] && refuse "--name $name: a nickname is single-byte (ASCII) characters only"
  [[ $name == *'$'* ]] && refuse "--name $name: a nickname holds no \"\$\" (it ends each field of the client's line)"
  [ ${#name} -le 16 ] || refuse "--name $name: ${#name} characters; a nickname has at most 16"
}

check_environment() {
  whole_in "${MORVAST_DEMO_PORT:-47000}" 1 65535 ||
    refuse "MORVAST_DEMO_PORT=$MORVAST_DEMO_PORT: give a port 1 to 65535"
  whole_in "${MORVAST_DEMO_SEED:-1}" 0 18446744073709550 ||
    refuse "MORVAST_DEMO_SEED=$MORVAST_DEMO_SEED: give a whole number 0 to 18446744073709550"
  whole_in "${MORVAST_DEMO_HANDS:-3}" 1 1000000 ||
    refuse "MORVAST_DEMO_HANDS=$MORVAST_DEMO_HANDS: give a whole number 1 to 1000000"
  [ -z "${MORVAST_TIME_SCALE:-}" ] || time_scale "$MORVAST_TIME_SCALE" ||
    refuse "MORVAST_TIME_SCALE=$MORVAST_TIME_SCALE: give a positive number such as 5"
}

check_run_values() {
  check_environment
  [ -z "$listen_given" ] || [ "$mode" = host ] || refuse "--listen $listen: it goes with --host"
  [ "$mode" != host ] || check_listen
  if [ "$mode" = join ]; then
    [ -n "$name_given" ] || refuse "--join needs --name NICK"
    check_server
  fi
  if [ -n "$name_given" ]; then
    [ "$mode" != demo ] || refuse "--name $name: it goes with --host or --join"
    check_name
  fi
  [ "$mode" != join ] || [ -n "${DISPLAY:-}" ] || refuse "--join needs a display (DISPLAY is not set)"
}
