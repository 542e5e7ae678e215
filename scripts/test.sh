#!/bin/sh
# Sets everything up, builds, and runs every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, so memory faults and undefined behaviour fail the run too.
#
# One build serves: the program has no assertions that the ordinary build would compile away,
# and undefined behaviour that the ordinary build's optimiser could turn into a different figure
# fails here instead. Two full builds took most of the run's time. The benchmarks are compiled
# here so that a change that breaks them fails too; they run, and are measured, only in the
# ordinary build that scripts/run.sh makes.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs="$(nproc)"

# Line tables only (-g1): stack traces still name file and line, and the build takes about a
# third less time than with full debug information.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
    -DKESTRAN_BUILD_BENCH=ON \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow"
cmake --build build-asan
# Leaks inside Qt WebEngine and the font cache it fills are theirs, not ours.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$(pwd)/tests/support/lsan_suppressions.txt" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
