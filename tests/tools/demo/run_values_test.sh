#!/usr/bin/env bash
# run.sh's checks of its options and variables (scripts/run_values.sh), each case in a subshell: a
# bad value ends with exit 2 and the one line that names it, good values pass in silence.
#   run_values_test.sh <source folder>
set -u
# shellcheck source=/dev/null
source "$1/scripts/run_values.sh"
failures=0

# A case: the expected output ("" for good values), then NAME=VALUE settings over a plain demo run.
expect() {
  local expected="$1" got rc
  shift
  # shellcheck disable=SC2034  # run.sh's variables, read by check_run_values
  got="$(
    mode=demo listen=127.0.0.1 listen_given='' server='' name='' name_given='' DISPLAY=:9
    MORVAST_DEMO_PORT='' MORVAST_DEMO_SEED='' MORVAST_DEMO_HANDS='' MORVAST_TIME_SCALE=''
    for setting in "$@"; do printf -v "${setting%%=*}" '%s' "${setting#*=}"; done
    check_run_values 2>&1
  )"
  rc=$?
  local want_rc=2
  [ -n "$expected" ] || want_rc=0
  if [ "$got" != "$expected" ] || [ "$rc" != "$want_rc" ]; then
    echo "FAIL: $*: got \"$got\" (exit $rc), want \"$expected\" (exit $want_rc)"
    failures=$((failures + 1))
  fi
}

dotted_only='not a dotted IPv4 address (four numbers 0 to 255, such as 127.0.0.1)'
expect ""
expect "" MORVAST_DEMO_PORT=47400 MORVAST_DEMO_SEED=18446744073709550 MORVAST_DEMO_HANDS=1000000
expect "" MORVAST_TIME_SCALE=2.5 MORVAST_DEMO_PORT=065535
expect "" mode=host listen=0.0.0.0 listen_given=1 name=host2 name_given=1
expect "" mode=join server=table-1.example:47400 name='abcdefghijklmno!' name_given=1
expect "" mode=join server=192.168.1.20:1 name=bob name_given=1
expect "run.sh: MORVAST_DEMO_PORT=99999: give a port 1 to 65535" MORVAST_DEMO_PORT=99999
expect "run.sh: MORVAST_DEMO_PORT=0: give a port 1 to 65535" MORVAST_DEMO_PORT=0
expect "run.sh: MORVAST_DEMO_SEED=-1: give a whole number 0 to 18446744073709550" \
  MORVAST_DEMO_SEED=-1
expect "run.sh: MORVAST_DEMO_SEED=18446744073709551: give a whole number 0 to 18446744073709550" \
  MORVAST_DEMO_SEED=18446744073709551
expect "run.sh: MORVAST_DEMO_HANDS=0: give a whole number 1 to 1000000" MORVAST_DEMO_HANDS=0
expect "run.sh: MORVAST_DEMO_HANDS=3x: give a whole number 1 to 1000000" MORVAST_DEMO_HANDS=3x
expect "run.sh: MORVAST_TIME_SCALE=0: give a positive number such as 5" MORVAST_TIME_SCALE=0
expect "run.sh: MORVAST_TIME_SCALE=fast: give a positive number such as 5" MORVAST_TIME_SCALE=fast
expect "run.sh: MORVAST_TIME_SCALE=1e999: give a positive number such as 5" MORVAST_TIME_SCALE=1e999
expect "run.sh: --listen 999.0.0.1: $dotted_only" mode=host listen=999.0.0.1 listen_given=1
expect "run.sh: --listen 10.0.1: $dotted_only" mode=host listen=10.0.1 listen_given=1
expect "run.sh: --listen 010.0.0.1: $dotted_only" mode=host listen=010.0.0.1 listen_given=1
expect "run.sh: --listen localhost: a host name; give a dotted IPv4 address such as 127.0.0.1" \
  mode=host listen=localhost listen_given=1
expect "run.sh: --listen 127.0.0.1: it goes with --host" listen_given=1
expect "run.sh: --name bob: it goes with --host or --join" name=bob name_given=1
# shellcheck disable=SC2016  # a literal "$" in the nickname
expect "run.sh: --name a\$b: a nickname holds no \"\$\" (it ends each field of the client's line)" \
  mode=host name='a$b' name_given=1
expect "run.sh: --name abcdefghijklmnopq: 17 characters; a nickname has at most 16" \
  mode=join server=127.0.0.1:47400 name=abcdefghijklmnopq name_given=1
expect "run.sh: --name 玩家: a nickname is single-byte (ASCII) characters only" \
  mode=join server=127.0.0.1:47400 name=玩家 name_given=1
expect "run.sh: --name : give a nickname of 1 to 16 single-byte characters" \
  mode=host name='' name_given=1
expect "run.sh: --join needs --name NICK" mode=join server=127.0.0.1:47400
expect "run.sh: --join 127.0.0.1:notaport: give a port 1 to 65535 after the \":\"" \
  mode=join server=127.0.0.1:notaport name=bob name_given=1
expect "run.sh: --join 127.0.0.1: give HOST:PORT" mode=join server=127.0.0.1 name=bob name_given=1
expect "run.sh: --join 999.0.0.1:47400: $dotted_only" \
  mode=join server=999.0.0.1:47400 name=bob name_given=1
expect "run.sh: --join a b:47400: neither a dotted IPv4 address such as 127.0.0.1 nor a host name" \
  mode=join server='a b:47400' name=bob name_given=1
expect "run.sh: --join needs a display (DISPLAY is not set)" \
  mode=join server=127.0.0.1:47400 name=bob name_given=1 DISPLAY=

[ "$failures" -eq 0 ] && echo "run.sh's value checks passed"
exit $((failures > 0))
