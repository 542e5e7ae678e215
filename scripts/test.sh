#!/bin/sh
# Sets everything up, builds, and runs every test: once in the ordinary build, then once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, so memory faults fail the run too.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs="$(nproc)"

# Line tables only (-g1): stack traces still name file and line, and the build takes about a
# third less time than with full debug information.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

# Benchmarks are left out here: they measure the ordinary build.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
    -DKESTRAN_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan
# Leaks inside Qt WebEngine and the font cache it fills are theirs, not ours.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$(pwd)/tests/support/lsan_suppressions.txt" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
