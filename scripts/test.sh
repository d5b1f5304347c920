#!/usr/bin/env bash
# Sets everything up, then builds and passes the whole test suite: a normal build, the same
# suite under AddressSanitizer + UndefinedBehaviorSanitizer, and the fuzz targets over their seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export DSLSETUP_LOOPBACK_ONLY=1
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== format check"
files=$(git ls-files '*.h' '*.cpp' 2>/dev/null || find src tests tools bench fuzz -name '*.h' -o -name '*.cpp')
clang-format --dry-run --Werror $files

echo "== build and test"
cmake -S . -B build -G Ninja -DDSLSETUP_WERROR=ON -DDSLSETUP_TESTS=ON -DDSLSETUP_BENCH=ON -DDSLSETUP_GUI=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build and test"
cmake -S . -B build-asan -G Ninja -DDSLSETUP_SANITIZE=ON -DDSLSETUP_BENCH=OFF -DDSLSETUP_GUI=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DDSLSETUP_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets over their seed corpus"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DDSLSETUP_FUZZ=ON -DDSLSETUP_TESTS=OFF \
  -DDSLSETUP_BENCH=OFF -DDSLSETUP_GUI=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p /tmp/dslsetup-fuzz/"$name"
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  "$fuzzer" -runs=20000 -max_len=4096 /tmp/dslsetup-fuzz/"$name" "${seeds[@]}" >/tmp/dslsetup-fuzz/"$name".log 2>&1 \
    || { echo "$name failed"; tail -50 /tmp/dslsetup-fuzz/"$name".log; exit 1; }
  echo "$name: ok"
done
echo "all test stages passed"
