#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor from a fresh copy of the installation folder, with a
# short Lumira script, drawn under Xvfb by the program's own screenshot mode
# (ORVEDIT_SCREENSHOT). Usage: scripts/screenshot.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if ! command -v xvfb-run >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth
fi
cmake --build "$build" --target orvedit -j2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/orvedit" "$work/orvedit"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
def write(name, text):
    with open(f"{work}/{name}", "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp932"))
write("orvedit/orvedit.ini", "[frmOrvedit]\nstate=0\ntop=0\nleft=0\nheight=560\nwidth=860\n")
write("sample.lumi", """# 三回あいさつして、数を数える
回数 = 0
「はじめます」を表示
3回、繰り返す
　　回数 = 回数 + 1
　　もし、回数が2ならば
　　　　「まんなかです」を表示
　　違えば
　　　　回数を表示
　　ここまで
ここまで
「おわり」を表示
""")
PY
xvfb-run -a -s "-screen 0 1280x900x24" \
  env ORVEDIT_SCREENSHOT="$root/docs/screenshot.png" "$work/orvedit/orvedit" "$work/sample.lumi"
echo "Wrote $root/docs/screenshot.png"
