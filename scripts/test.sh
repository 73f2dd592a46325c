#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang; the fuzz targets link from the same objects), and runs every test. Exits non-zero when any
# test fails.
#   bash scripts/test.sh [build | run]   only the build, or only the run of a build made before
set -euo pipefail
cd "$(dirname "$0")/.."
phase=${1:-all}
case "$phase" in
  all | build | run) ;;
  *) echo "usage: test.sh [build | run]" >&2; exit 2 ;;
esac
bash scripts/setup-deps.sh
# Paths inside the checkout are hashed relative to it, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ "$phase" != run ]; then
  cmake --preset asan
  cmake --build --preset asan
fi
if [ "$phase" != build ]; then
  # Three tests a core, at most 32 at once (each whole-program test runs sanitized clients of a few
  # hundred MB): a whole-program test spends much of its time waiting for the client's states.
  jobs=$((3 * $(nproc)))
  ctest --test-dir build-asan --output-on-failure -j "$((jobs < 32 ? jobs : 32))" --timeout 300
fi
