#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the window need, or, given package
# names, those packages instead. Only what is missing is installed.
set -euo pipefail
packages=("$@")
((${#packages[@]})) || packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev libcurl4-openssl-dev
  qt6-base-dev libgl-dev xvfb xauth fonts-dejavu-core libqrencode-dev zbar-tools
  iproute2 procps python3
  libsystemd-dev dbus python3-dbusmock
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
