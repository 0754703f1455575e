#!/usr/bin/env bash
# Takes the builder's and the skins' screenshots under Xvfb: docs/make-exe-dialog.png,
# docs/skin-dialog.png and docs/window-sakura.png (the window with the "sakura" skin and the
# flat tab bar), drawn by the program's own test of them. Usage: scripts/screenshots.sh [build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if ! command -v xvfb-run >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth
fi
cmake --build "$build" --target orv_app_tests -j2
ORV_SCREENSHOT_DIR="$root/docs" QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 \
  xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build/tests/orv_app_tests" --gtest_filter='ProgramBuilderTest.DocumentationScreenshots'
echo "Wrote $root/docs/make-exe-dialog.png, skin-dialog.png and window-sakura.png"
