#!/usr/bin/env bash
# Installs what is missing, builds the editor and its portable installation folder
# (build/orvedit/), and starts it. Arguments are passed to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [[ -x build/orvedit/orvedit ]]; then
  exec build/orvedit/orvedit "$@"
else
  echo "The editor program is not built yet; the libraries and tests are."
fi
