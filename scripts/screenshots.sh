#!/usr/bin/env bash
# Takes the pictures of the tool tabs and dialogs into docs/screenshots/ under Xvfb, drawn by the
# screenshot tests of the whole program over a copy of the shipped tools and manual: the command
# tab with a selected command, the GUI parts tab, the word-completion popup, a manual page in the
# browser tab, the find dialog over a match, the search tab with labels, the macro and clipboard
# tabs, the manual search, the make-executable dialog, the skin dialog and the window with the
# "sakura" skin. They are taken on a light desktop at the scales 1 (docs/screenshots/), 1.5 and
# 2 (scale-1.5/, scale-2/), and on a dark desktop at 1 and 2 (dark/, dark-scale-2/).
# Usage: scripts/screenshots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if ! command -v xvfb-run >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth
fi
cmake --build "$build" --target orv_app_tests -j2
shots=$root/docs/screenshots
# folder, scale, dark
passes=("$shots 1 0" "$shots/scale-1.5 1.5 0" "$shots/scale-2 2 0" "$shots/dark 1 1"
        "$shots/dark-scale-2 2 1")
for pass in "${passes[@]}"; do
  read -r folder scale dark <<<"$pass"
  mkdir -p "$folder"
  dark_env=()
  ((dark)) && dark_env=(ORV_DARK_PALETTE=1)
  xvfb-run -a -s "-screen 0 2560x1800x24" \
    env QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 QT_SCALE_FACTOR="$scale" \
    "${dark_env[@]}" ORV_SCREENSHOT_DIR="$folder" \
    "$build/tests/orv_app_tests" --gtest_filter='*Screenshots*'
done
echo "Wrote the pictures in $shots/"
