#!/usr/bin/env bash
# Builds the Windows programs and the test suite with mingw-w64 and runs the suite under Wine.
# Everything lands in build-windows/ (the .exe files beside their sources' build folders,
# modemsim.exe in build-windows/tools/modemsim/); Wine's prefix is build-windows/wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 cmake ninja-build googletest

build=build-windows
jobs=${DSLSETUP_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "== Windows cross build"
# The preset "windows" (CMakePresets.json) builds into $build.
cmake --preset windows "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

echo "== tests under Wine"
# A private prefix: nothing of the user's own Wine setup is used or changed.
export WINEPREFIX="$PWD/$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DSLSETUP_LOOPBACK_ONLY=1
mkdir -p "$WINEPREFIX"
# A fresh server for this prefix (one left from an earlier run may hold a stale desktop).
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
trap 'wineserver -k || true' EXIT
wineboot -i >/dev/null 2>&1
# No display: the null graphics driver, or the first window class waits ten seconds for one.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
echo "Windows test stage passed"
