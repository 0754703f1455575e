#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: scripts/deps.sh [--fuzz]   (--fuzz adds clang for the fuzz targets)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3 libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev libgl-dev
  gstreamer1.0-plugins-base
  fonts-ipafont-gothic
  libuchardet-dev
  qt6-translations-l10n
  # The start-up benchmark: a private X server, and the X client library it drives it with.
  xvfb xauth libxcb1-dev
  # The Debian package and its checks (scripts/package.sh, the package tests).
  dpkg-dev librsvg2-bin desktop-file-utils appstream lintian
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
