#!/usr/bin/env bash
# Builds Quorvel in Release and starts it. Until the window exists, this runs
# the command-line tool on the bundled sample text and prints its summary.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF
cmake --build build/release -j"$(nproc)" --target quorvel-cli
./build/release/cli/quorvel-cli analyse data/genesis-kjv.txt "$@"
