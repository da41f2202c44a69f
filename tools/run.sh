#!/usr/bin/env bash
# Builds Quorvel in Release (the release preset) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
# build/release was made with make before the presets chose Ninja; CMake
# refuses to change the generator of a build folder.
if [[ -f build/release/CMakeCache.txt ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/release/CMakeCache.txt; then
    rm -rf build/release
fi
cmake --preset release
cmake --build --preset release
exec ./build/release/app/quorvel "$@"
