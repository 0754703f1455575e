#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a plain build (build/)
# and a build with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
# Usage: scripts/test.sh [--no-asan]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Chromium's sandbox cannot start as root (CI runs as root); the embedded browser needs this.
export QTWEBENGINE_DISABLE_SANDBOX=1

run_config() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_config build
if [[ "${1:-}" != "--no-asan" ]]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_config build-asan -DORV_SANITIZE=ON -DORV_BENCH=OFF
fi
echo "All tests passed."
