#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the reader and the tests need
# (sudo when not root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsword-dev sword-text-kjv sword-text-web
  # mod2osis, which writes the modules as OSIS for the builder's test of
  # OSIS files against the modules themselves
  libsword-utils
  # the reader: Qt 6 Widgets and SVG (Qt's CMake files look for OpenGL)
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
  # the smoke test and the screenshot: a virtual X server and ImageMagick
  # (import takes the screen, convert measures it)
  xvfb xauth imagemagick
  # the placement test and the screenshot: a window manager that frames
  # windows, and xprop to see it is ready
  openbox x11-utils
  # the dialog test's reading of X window properties
  libxcb1-dev
  # the installation's check of the desktop entry
  desktop-file-utils
  # the Debian package (scripts/package.sh) and the checks of its man pages
  # and AppStream metadata
  debhelper lintian appstream man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
