#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset asan
cmake --build --preset asan
jobs=$(nproc)
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 300
