#!/usr/bin/env bash
# Builds everything into build/ and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/ensure-packages.sh
ensure_packages
build_tree
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
