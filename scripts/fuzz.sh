#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz/ and runs each
# for the given number of seconds. Usage: scripts/fuzz.sh [seconds] [target-name-filter]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
filter=${2:-}
bash scripts/deps.sh --fuzz
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORV_FUZZ=ON -DORV_TESTS=OFF -DORV_BENCH=OFF -DORV_GUI=OFF
cmake --build build-fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus
for target in build-fuzz/fuzz/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
  mkdir -p "build-fuzz/corpus/$name"
  # The readers whose faults need size (long lists, large packs and files) get inputs of up
  # to 1 MB; the others stay small, where the fuzzer finds more per second.
  case "$name" in
    fuzz_pack_reader | fuzz_pack_extract | fuzz_shell_lists | fuzz_settings_reader | \
      fuzz_command_rows | fuzz_editor_settings) max_len=1048576 ;;
    *) max_len=4096 ;;
  esac
  echo "== $name for ${seconds}s (inputs up to $max_len bytes)"
  "$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -artifact_prefix="build-fuzz/corpus/$name-" "build-fuzz/corpus/$name"
done
