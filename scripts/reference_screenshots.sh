#!/usr/bin/env bash
# Takes the pictures of the reference tabs into docs/screenshots/: the command tab with a
# selected command, the GUI parts tab, the word-completion popup and a manual page in the
# browser tab, drawn under Xvfb by the screenshot mode of the program's test over a copy of the
# shipped tools and manual. Usage: scripts/reference_screenshots.sh [build folder]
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
  "$build/tests/orv_app_tests" --gtest_filter='ReferenceProgramTest.Screenshots'
echo "Wrote $root/docs/screenshots/{command-tab,gui-tab,completion,browser-tab}.png"
