#!/usr/bin/env bash
# Checks of the Debian package that scripts/package.sh makes from a build.
# Usage: package_test.sh CHECK SOURCE_DIR BUILD_DIR
#   build      makes the package from the build as it stands
#   validate   desktop-file-validate and appstreamcli validate --no-net on the shipped files
#   lintian    lintian finds no error
#   unpacked   the package unpacked into a temporary root answers /usr/bin/orvedit --version
#   contents   what it installs, its dependencies, and one version everywhere
set -euo pipefail
check=$1 src=$2 build=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(sed -n 's/^project(orvedit VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb=$build/orvedit_${version}_$(dpkg --print-architecture).deb
if [[ $check != build ]]; then
  [[ -f $deb ]] || fail "no package $deb"
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root"
fi
app_id=example.orvedit.Orvedit

case $check in
  build)
    bash "$src/scripts/package.sh" --no-deps --no-build "$build"
    ;;
  validate)
    desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
    appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
      fail "appstreamcli"
    ;;
  lintian)
    # As root (CI) lintian only warns about it.
    lintian --fail-on error --no-tag-display-limit "$deb"
    ;;
  unpacked)
    answer=$(env -i PATH=/usr/bin:/bin HOME="$root" "$root/usr/bin/orvedit" --version)
    [[ $answer == "orvedit $version" ]] || fail "--version said: $answer"
    ;;
  contents)
    for file in usr/lib/orvedit/orvedit usr/lib/orvedit/tools/bin/orvan_exe.exe \
      usr/lib/orvedit/tools/command.txt usr/lib/orvedit/tools/menu_macro.txt \
      usr/lib/orvedit/doc/index.htm usr/lib/orvedit/skin/default/info.ini \
      usr/lib/orvedit/lib/readme.txt usr/lib/orvedit/packaged-installation.txt \
      usr/lib/orvedit/orvanta.ovt usr/lib/orvedit/tools/about/about.ovt \
      usr/lib/orvedit/tools/install.ovt usr/lib/orvedit/tools/RegMenu.ovt \
      usr/lib/orvedit/tools/対話式実行ツール.ovt \
      usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
      usr/share/mime/packages/orvedit.xml usr/share/doc/orvedit/copyright \
      usr/share/doc/orvedit/changelog.gz usr/share/doc/orvedit/runtime-protocol.md \
      usr/share/man/man1/orvedit.1.gz \
      usr/share/icons/hicolor/scalable/apps/$app_id.svg \
      usr/share/icons/hicolor/{48x48,256x256}/apps/$app_id.png \
      usr/share/icons/hicolor/scalable/mimetypes/text-x-{orvanta,lumira}.svg \
      usr/share/icons/hicolor/{48x48,256x256}/mimetypes/text-x-{orvanta,lumira}.png; do
      [[ -f $root/$file ]] || fail "not installed: /$file"
    done
    [[ $(readlink "$root/usr/bin/orvedit") == ../lib/orvedit/orvedit ]] || fail "/usr/bin/orvedit"
    for png in "$root"/usr/share/icons/hicolor/*x*/*/*.png; do
      size=${png#"$root"/usr/share/icons/hicolor/}
      size=${size%%x*}
      python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24)
w,h=struct.unpack(">II",d[16:24]); sys.exit(0 if d[:8]==b"\x89PNG\r\n\x1a\n" and w==h==int(sys.argv[2]) else 1)' \
        "$png" "$size" || fail "not a $size px PNG: $png"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libc6 libqt6core6 libqt6widgets6 libqt6webenginewidgets6 qt6-qpa-plugins \
      qt6-translations-l10n fonts-noto-cjk gstreamer1.0-plugins-base libqt6webenginecore6-bin; do
      [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ||
        ", $depends," == *", $package |"* ]] || fail "Depends lacks $package: $depends"
    done
    grep -q "<release version=\"$version\" date=\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
      fail "the metainfo has no release $version"
    zcat "$root/usr/share/doc/orvedit/changelog.gz" | head -1 | grep -q "^orvedit ($version)" ||
      fail "the changelog does not begin with $version"
    grep -q "^MimeType=text/x-orvanta;text/x-lumira;" "$root/usr/share/applications/$app_id.desktop" ||
      fail "the desktop entry does not open both script types"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "ok: $check"
