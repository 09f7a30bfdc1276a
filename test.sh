#!/usr/bin/env bash
# Builds and runs every test through CTest; installs what is missing first.
#   ./test.sh             GCC, Release, into build/ (the whole tree, benchmarks too)
#   ./test.sh --clang     clang, Release, -Werror, into build-clang/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer, into build-asan/
#   ./test.sh --all       the three in turn
# The clang and sanitizer suites leave the benchmarks out (they test, not measure) and
# compile as unity builds (-DRESTAURANT_UNITY_BUILD=ON, a whole target per batch); the
# GCC suite stays a plain build, the one that proves each file includes what it uses.
# The game's code is built at the build type's level; the test programs' own code at -Og
# with GCC and -O0 with clang and in the sanitizer suite, as RESTAURANT_TEST_OPT in
# CMakeLists.txt sets.
# RESTAURANT_JOBS caps the parallel build jobs (default: every core); RESTAURANT_TEST_JOBS
# the parallel tests (default: twice the build jobs, as many tests wait on the game's real
# time, a server or a child process rather than use a core).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/ensure-packages.sh

jobs=${RESTAURANT_JOBS:-$(nproc 2>/dev/null || echo 2)}
test_jobs=${RESTAURANT_TEST_JOBS:-$((jobs * 2))}
unity=(-DRESTAURANT_UNITY_BUILD=ON -DRESTAURANT_UNITY_BATCH=0)

run_ctest() {
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j"$test_jobs"
}

gcc_suite() {
  ensure_packages
  build_tree
  run_ctest build
}

clang_suite() {
  ensure_packages "${RESTAURANT_CLANG_PACKAGES[@]}"
  CC=clang CXX=clang++ configure_tree build-clang -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_BUILD_BENCH=OFF "${unity[@]}"
  cmake --build build-clang -j"$jobs"
  run_ctest build-clang
}

sanitize_suite() {
  ensure_packages
  configure_tree build-asan -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_SANITIZE=ON -DRESTAURANT_BUILD_BENCH=OFF "${unity[@]}"
  cmake --build build-asan -j"$jobs"
  run_ctest build-asan
}

case "${1:-}" in
  "") gcc_suite ;;
  --clang) clang_suite ;;
  --sanitize) sanitize_suite ;;
  --all) gcc_suite; clang_suite; sanitize_suite ;;
  *)
    echo "usage: ./test.sh [--clang | --sanitize | --all]" >&2
    exit 2
    ;;
esac
