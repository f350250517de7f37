#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the data pipeline and the tests need;
# only what is missing, so a ready machine spends no time here. dpkg-dev and file serve
# `cpack -G DEB` (dpkg-shlibdeps), desktop-file-utils and appstream the installation tests.
set -euo pipefail
packages=(g++ clang cmake ninja-build pkg-config ccache libsdl2-dev libgl-dev libegl-dev
  liblua5.2-dev libpugixml-dev libpng-dev zlib1g-dev libjpeg-dev libogg-dev libvorbis-dev
  libopenal-dev libtheora-dev libfreetype-dev fonts-dejavu-core librsvg2-bin libgtest-dev
  libgmock-dev libbenchmark-dev libgl1-mesa-dri libclang-rt-14-dev python3 xvfb xauth x11-utils
  dpkg-dev file desktop-file-utils appstream)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
