#!/usr/bin/env bash
# Builds everything with its tests and every benchmark, warnings as errors
# (the ci preset), and the tests again under AddressSanitizer and UBSan (the
# asan preset), and runs the tests of both through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
for preset in ci asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j"$(nproc)"
done
