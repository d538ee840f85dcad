#!/usr/bin/env bash
# Builds everything again with clang under AddressSanitizer (leaks included)
# and UndefinedBehaviorSanitizer into build-asan/, and runs every test there,
# the fuzzers' short runs included. The first report fails the run.
# Suppressions (third-party code only) live in .ci/sanitizer.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --packages-only

BUILD_DIR="${BUILD_DIR:-build-asan}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/sanitizer.supp:print_suppressions=0"

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARINE_SANITIZE=ON \
  -DTESSARINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
