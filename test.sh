#!/usr/bin/env bash
# Builds Ostrakon and runs every test, then builds and runs the kernel tests
# with the portable (plain C++) kernels, then builds and runs the test suite
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
osk_install_deps

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== include order of the layers"
tools/check_layers

echo "== build (Release, warnings are errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSK_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

# The kernels other processors run, which this one never takes otherwise.
echo "== build (portable kernels: no SSE2 or AVX2 code; the kernel tests only)"
cmake -S . -B build-portable -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSK_WERROR=ON -DOSK_GUI=OFF \
    -DOSK_PORTABLE=ON >/dev/null
cmake --build build-portable -j "$jobs" --target osk_kernel_tests
echo "== kernel tests on the portable kernels"
build-portable/bin/osk_kernel_tests --gtest_brief=1

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSK_WERROR=ON -DOSK_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
