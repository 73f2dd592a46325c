#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it on the user's display
# (on a virtual one under Xvfb when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset default
cmake --build --preset default
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/morvast "$@"
fi
exec build/morvast "$@"
