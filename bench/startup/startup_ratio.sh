#!/usr/bin/env bash
# Start-up time of the client beside a minimal Qt Widgets program showing a 1024 x 768 window: builds
# both and the benchmark (RelWithDebInfo, build/), then launches them in turn seven times each on
# Qt's offscreen platform and prints both medians (client_ms, minimal_ms) and their ratio.
set -euo pipefail
cd "$(dirname "$0")/../.."
# Paths inside the checkout are hashed relative to it, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset default >/dev/null
cmake --build --preset default --target startup_bench
build/bench/startup/startup_bench --benchmark_counters_tabular=true
