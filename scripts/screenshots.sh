#!/usr/bin/env bash
# Takes the pictures of the tool tabs and dialogs into docs/screenshots/ under Xvfb, drawn by the
# screenshot tests of the whole program over a copy of the shipped tools and manual: the command
# tab with a selected command, the GUI parts tab, the word-completion popup, a manual page in the
# browser tab, the find dialog over a match, the search tab with labels, the macro and clipboard
# tabs, the manual search, the make-executable dialog, the skin dialog and the window with the
# "sakura" skin. Usage: scripts/screenshots.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if ! command -v xvfb-run >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth
fi
cmake --build "$build" --target orv_app_tests -j2
mkdir -p "$root/docs/screenshots"
xvfb-run -a -s "-screen 0 1280x900x24" \
  env QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 ORV_SCREENSHOT_DIR="$root/docs/screenshots" \
  "$build/tests/orv_app_tests" --gtest_filter='*Screenshots*'
echo "Wrote the pictures in $root/docs/screenshots/"
