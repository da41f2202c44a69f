#!/usr/bin/env bash
# Builds Quorvel in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF
cmake --build build/release -j"$(nproc)" --target quorvel quorvel-cli
exec ./build/release/app/quorvel "$@"
