#!/usr/bin/env bash
# Fuzzes the client's input readers with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   each target (default: all) for SECONDS (default 60),
#                                                as many at once as there are cores; prints each
#                                                one's executions, coverage and findings, and exits
#                                                non-zero on any finding
#   bash scripts/fuzz.sh --coverage [TARGET...]  replays each target's corpus in a coverage build
#                                                and prints a line and branch report per folder
#   bash scripts/fuzz.sh --build [TARGET...]     builds the targets and ends
#
# The targets are the test build's (preset asan, build-asan/fuzz/), linked from the objects the tests
# use. A target's inputs: its seeds (fuzz/corpus/<target>/), its regressions
# (fuzz/regressions/<target>/) and what earlier runs found (build-fuzz/corpus/<target>/, where new
# inputs go). Findings are written to build-fuzz/findings/<target>/, each run's output to
# build-fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

all_targets() {
  for source in fuzz/*.cpp; do basename "$source" .cpp; done
}

# The input folders of a target that exist, seeds first.
input_folders() {
  local target=$1 folder
  for folder in "fuzz/corpus/$target" "fuzz/regressions/$target"; do
    [ -d "$folder" ] && echo "$folder"
  done
  return 0
}

build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target "${@/#/fuzz_}"
}

fuzz_one() {
  local target=$1 seconds=$2
  local corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" build-fuzz/logs
  local status=0
  # shellcheck disable=SC2046
  "build-asan/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" $(input_folders "$target") \
    >"build-fuzz/logs/$target.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] && [ -z "$(ls -A "$findings")" ]; then
    echo "fuzzer exited with $status" >"$findings/exit-status"
  fi
}

summary_line() {
  local target=$1 log=build-fuzz/logs/$1.log
  local runs rate cov ft found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "build-fuzz/findings/$target" -type f | wc -l)
  printf '%-14s %12s %10s %8s %8s %9s\n' "$target" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$found"
  [ "$found" -eq 0 ]
}

fuzz_targets() {
  local seconds=$1
  shift
  build asan "$@"
  local target running=0
  for target in "$@"; do
    fuzz_one "$target" "$seconds" &
    running=$((running + 1))
    if [ "$running" -ge "$(nproc)" ]; then
      wait -n
      running=$((running - 1))
    fi
  done
  wait
  printf '%-14s %12s %10s %8s %8s %9s\n' target executions "exec/s" "cov:" "ft:" findings
  local clean=0
  for target in "$@"; do summary_line "$target" || clean=1; done
  if [ "$clean" -ne 0 ]; then
    echo "findings: see build-fuzz/findings/ and build-fuzz/logs/" >&2
  fi
  return "$clean"
}

# The client's own sources, one row per file: its path in the checkout, lines, missed lines,
# branches, missed branches.
file_rows() {
  local profile=$1
  shift
  llvm-cov-14 export -format=lcov "$@" -instr-profile="$profile" \
    -ignore-filename-regex='^/usr/|_autogen/|/fuzz/|/testkit/|/tests/' |
    awk -v root="$PWD/" '
      /^SF:/ { file = substr($0, 4); sub("^" root "(build-[^/]*/\\.\\./)?", "", file) }
      /^LF:/ { lines = substr($0, 4) } /^LH:/ { hit = substr($0, 4) }
      /^BRF:/ { branches = substr($0, 5) } /^BRH:/ { branchesHit = substr($0, 5) }
      /^end_of_record/ { print file, lines, lines - hit, branches, branches - branchesHit }'
}

# Line and branch coverage of the rows whose first folder is one of `folders`, one line per folder.
folder_totals() {
  awk -v folders="$1" '
    BEGIN { n = split(folders, list, " ") }
    { split($1, parts, "/"); lines[parts[1]] += $2; missed[parts[1]] += $3
      branches[parts[1]] += $4; missedBranches[parts[1]] += $5 }
    function percent(all, miss) { return all == 0 ? "-" : sprintf("%.1f%%", 100 * (all - miss) / all) }
    END { for (i = 1; i <= n; ++i) { f = list[i]
      printf "%-12s %8s %9s\n", f "/", percent(lines[f], missed[f]), percent(branches[f], missedBranches[f]) } }'
}

coverage_report() {
  build fuzz-coverage "$@"
  local profiles=build-fuzz-coverage/profiles target
  rm -rf "$profiles"
  mkdir -p "$profiles"
  local objects=()
  for target in "$@"; do
    # shellcheck disable=SC2046
    LLVM_PROFILE_FILE="$profiles/$target.profraw" "build-fuzz-coverage/fuzz/fuzz_$target" \
      $(input_folders "$target") $([ -d "build-fuzz/corpus/$target" ] && echo "build-fuzz/corpus/$target") \
      >/dev/null
    objects+=(-object "build-fuzz-coverage/fuzz/fuzz_$target")
  done
  llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
  echo "every target's corpus:"
  printf '%-12s %8s %9s\n' folder lines branches
  file_rows "$profiles/all.profdata" "${objects[@]:1}" | folder_totals "protocol play table operations extras shell platform"
  if [ -f "$profiles/frames.profraw" ]; then
    llvm-profdata-14 merge -sparse "$profiles/frames.profraw" -o "$profiles/frames.profdata"
    echo
    echo "protocol/ by file, the frames corpus alone:"
    printf '%-36s %8s %9s\n' file lines branches
    file_rows "$profiles/frames.profdata" build-fuzz-coverage/fuzz/fuzz_frames |
      awk '$1 ~ /^protocol\// { printf "%-36s %8.1f%% %8s\n", $1, 100 * ($2 - $3) / $2,
        $4 == 0 ? "-" : sprintf("%.1f%%", 100 * ($4 - $5) / $4) }'
  fi
}

mode=fuzz
case "${1:-}" in
  --build) mode=build; shift ;;
  --coverage) mode=coverage; shift ;;
esac
seconds=60
if [ "$mode" = fuzz ] && [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(all_targets)
case "$mode" in
  build) build asan "${targets[@]}" ;;
  coverage) coverage_report "${targets[@]}" ;;
  fuzz) fuzz_targets "$seconds" "${targets[@]}" ;;
esac
