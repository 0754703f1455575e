#!/usr/bin/env bash
# Installs what is missing, builds the editor and its portable installation folder
# (build/orvedit/), and starts it. Arguments are passed to the editor (a document to open,
# relative to the folder this was started from).
set -euo pipefail
start_dir=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target orvedit -j "$(nproc)"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found: start it in a desktop session, under xvfb-run, or with" \
    "QT_QPA_PLATFORM=offscreen." >&2
fi
cd "$start_dir"
exec "$root/build/orvedit/orvedit" "$@"
