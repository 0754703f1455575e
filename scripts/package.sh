#!/usr/bin/env bash
# Builds the Debian package build/orvedit_<version>_<arch>.deb from the build in build/: the
# portable installation folder read-only under /usr/lib/orvedit/, /usr/bin/orvedit, the desktop
# entry, the mime types of .ovt and .lumi with their icons, the application icon, the AppStream
# metainfo, the manual page and the documentation. Its dependencies are those of the linked
# libraries (dpkg-shlibdeps) and the data the program needs at run time.
# Usage: scripts/package.sh [--no-deps] [--no-build] [build folder]
#   --no-deps   do not install missing Debian packages first
#   --no-build  package the build as it stands (the tests use this)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=1 build=1
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --no-deps) deps=0 ;;
    --no-build) build=0 ;;
    *) echo "usage: $0 [--no-deps] [--no-build] [build folder]" >&2; exit 2 ;;
  esac
  shift
done
out=$(cd "${1:-$root/build}" 2>/dev/null && pwd || echo "${1:-$root/build}")

((deps)) && bash "$root/scripts/deps.sh"
if ((build)); then
  [[ -f $out/CMakeCache.txt ]] ||
    cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON
  cmake --build "$out" -j "$(nproc)" --target orvedit orvan_exe
fi

app_id=example.orvedit.Orvedit
version=$(sed -n 's/^project(orvedit VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
arch=$(dpkg --print-architecture)
pkg=$root/packaging
stage=$out/package
dest=$stage/root
rm -rf "$stage"
mkdir -p "$dest"

# The installation folder: the programs and dist/, nothing a run may have left in the build.
lib=$dest/usr/lib/orvedit
mkdir -p "$lib/tools/bin"
cp -r "$root/dist/." "$lib/"
install -m 0755 "$out/orvedit/orvedit" "$lib/orvedit"
install -m 0755 "$out/orvedit/tools/bin/orvan_exe.exe" "$lib/tools/bin/orvan_exe.exe"
# The embedded browser, a plugin the program loads the first time it shows a page.
install -m 0644 "$out/orvedit/orvedit-browser.so" "$lib/orvedit-browser.so"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$lib/orvedit" \
  "$lib/orvedit-browser.so"
# The program writes nothing into a folder marked so (platform/Installation.h), even as root.
cat > "$lib/packaged-installation.txt" <<'MARK'
This folder belongs to the Debian package orvedit and is never written by the program.
Settings, tool lists and the clipboard history are kept in ~/.config/orvedit/, the recovery
journal in ~/.local/state/orvedit/.
MARK
mkdir -p "$dest/usr/bin"
ln -s ../lib/orvedit/orvedit "$dest/usr/bin/orvedit"

share=$dest/usr/share
install -D -m 0644 "$pkg/$app_id.desktop" "$share/applications/$app_id.desktop"
install -D -m 0644 "$pkg/$app_id.metainfo.xml" "$share/metainfo/$app_id.metainfo.xml"
install -D -m 0644 "$pkg/orvedit-mime.xml" "$share/mime/packages/orvedit.xml"
icons=$share/icons/hicolor
install -D -m 0644 "$root/dist/icons/orvedit.svg" "$icons/scalable/apps/$app_id.svg"
for type in text-x-orvanta text-x-lumira; do
  install -D -m 0644 "$root/dist/icons/$type.svg" "$icons/scalable/mimetypes/$type.svg"
done
for size in 48 256; do
  mkdir -p "$icons/${size}x${size}/apps" "$icons/${size}x${size}/mimetypes"
  rsvg-convert -w "$size" -h "$size" -o "$icons/${size}x${size}/apps/$app_id.png" \
    "$root/dist/icons/orvedit.svg"
  for type in text-x-orvanta text-x-lumira; do
    rsvg-convert -w "$size" -h "$size" -o "$icons/${size}x${size}/mimetypes/$type.png" \
      "$root/dist/icons/$type.svg"
  done
done
docs=$share/doc/orvedit
install -D -m 0644 "$pkg/copyright" "$docs/copyright"
gzip -9n -c "$pkg/changelog" > "$docs/changelog.gz"
install -m 0644 "$root/README.md" "$root/docs/runtime-protocol.md" "$root/docs/file-association.md" \
  "$docs/"
install -D -m 0644 "$pkg/orvedit.1" "$share/man/man1/orvedit.1"
gzip -9n "$share/man/man1/orvedit.1"

find "$dest" -type d -exec chmod 0755 {} +
find "$dest" -type f ! -perm /111 -exec chmod 0644 {} +

# Dependencies: the libraries the two programs link, then what the program loads at run time:
# Qt's platform plugins and Japanese translations, a Japanese font, the sound backend's
# GStreamer plugins, the embedded browser's helper process and data.
mkdir -p "$stage/debian"
printf 'Source: orvedit\n\nPackage: orvedit\nArchitecture: any\n' > "$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O "$lib/orvedit" "$lib/orvedit-browser.so" \
  "$lib/tools/bin/orvan_exe.exe" |
  sed -n 's/^shlibs:Depends=//p')
runtime="qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk | fonts-ipafont-gothic,"
runtime+=" gstreamer1.0-plugins-base"
[[ $shlibs == *libqt6webenginecore6-bin* ]] || runtime+=", libqt6webenginecore6-bin"

mkdir -p "$dest/DEBIAN"
cat > "$dest/DEBIAN/control" <<CONTROL
Package: orvedit
Version: $version
Architecture: $arch
Maintainer: The Orvedit developers <maintainers@orvedit.example>
Installed-Size: $(du -sk --exclude=DEBIAN "$dest" | cut -f1)
Depends: $shlibs, $runtime
Recommends: xdg-utils, shared-mime-info, desktop-file-utils
Section: devel
Priority: optional
Homepage: https://www.orvedit.example/
Description: editor and workbench for Orvanta and Lumira scripts
 Orvedit edits scripts of Orvanta and Lumira, two scripting languages written
 in Japanese: Shift-JIS text with highlighting, the command list with its
 manual, running a script with the language's runtime while following the
 executing line, and packing a script into a program to give away.
 .
 The language runtimes are not part of this package.
CONTROL
(cd "$dest" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$dest/DEBIAN/md5sums"
chmod 0644 "$dest/DEBIAN/control" "$dest/DEBIAN/md5sums"

deb=$out/orvedit_${version}_${arch}.deb
rm -f "$out"/orvedit_*_"$arch".deb
dpkg-deb --root-owner-group -Zxz --build "$dest" "$deb" >/dev/null
echo "$deb"
