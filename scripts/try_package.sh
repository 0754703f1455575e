#!/usr/bin/env bash
# Tries the Debian package on this machine as a user would, then leaves the machine as it was:
# installs build/orvedit_*.deb with apt, starts the program from its menu entry (dex, under
# Xvfb) and with a .ovt script on its command line, keeps pictures of the window, removes the package and checks that
# no file of it is left, and takes away the packages it pulled in. Run as root on a Debian 12 machine; it changes the installed packages.
# Usage: scripts/try_package.sh [picture.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
picture=${1:-$root/build/package-try.png}
deb=$(ls "$root"/build/orvedit_*_"$(dpkg --print-architecture)".deb)
export DEBIAN_FRONTEND=noninteractive
tools=()
for t in xvfb-run:xvfb dex:dex xauth:xauth; do
  command -v "${t%%:*}" >/dev/null || tools+=("${t#*:}")
done
((${#tools[@]} == 0)) || apt-get install -y -qq --no-install-recommends "${tools[@]}"

was_installed=0
dpkg -s orvedit >/dev/null 2>&1 && was_installed=1
installed_before=$(dpkg-query -W -f='${Package}\n' | sort)
apt-get install -y -qq "$deb"
# What the package pulled in besides itself, taken away again at the end.
pulled_in=$(comm -13 <(echo "$installed_before") <(dpkg-query -W -f='${Package}\n' | sort) |
  grep -vx orvedit || true)
mapfile -t files < <(dpkg -L orvedit | while read -r f; do [[ -f $f || -L $f ]] && echo "$f"; done)
echo "installed ${#files[@]} files"
[[ $(command -v orvedit) == /usr/bin/orvedit ]]
orvedit --version

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf "'\x82\xa8\x82\xe9\x82\xce\x82\xf1\x82\xbd\r\n\x81\x75\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81\x76\x82\xf0\x95\x5c\x8e\xa6\r\n" \
  > "$work/hello.ovt"
# The desktop entry as the menu starts it; then the program with a script on its command line.
# Each time it draws its window into a picture once it has settled, and ends.
run_x() {
  HOME=$work xvfb-run -a -s "-screen 0 1280x900x24" \
    env ORVEDIT_SCREENSHOT="$1" QTWEBENGINE_DISABLE_SANDBOX=1 "${@:2}"
}
run_x "${picture%.png}-menu.png" dex --wait /usr/share/applications/example.orvedit.Orvedit.desktop
[[ -s ${picture%.png}-menu.png ]] || { echo "the menu entry showed no window" >&2; exit 1; }
run_x "$picture" orvedit "$work/hello.ovt"
[[ -s $picture ]] || { echo "no window with the script" >&2; exit 1; }
echo "pictures of the window: ${picture%.png}-menu.png $picture"
left=$(find /usr/lib/orvedit -newer "$deb" -type f ! -name '*.pyc' 2>/dev/null || true)
[[ -z $left ]] || { echo "written into the installation: $left" >&2; exit 1; }

if ((was_installed)); then echo "orvedit was installed before: left installed"; exit 0; fi
apt-get remove -y -qq orvedit
[[ -z $pulled_in ]] || apt-get purge -y -qq $pulled_in
for f in "${files[@]}"; do
  [[ ! -e $f && ! -L $f ]] || { echo "left after removal: $f" >&2; exit 1; }
done
[[ ! -e /usr/lib/orvedit ]] || { echo "left after removal: /usr/lib/orvedit" >&2; exit 1; }
echo "removed every file it installed"
