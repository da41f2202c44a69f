#!/usr/bin/env bash
# Builds the RTF fuzzer with clang and runs it for the given number of
# seconds (60 by default), on a copy of the seed corpus in the build folder,
# so that the committed corpus stays small. Installs clang when it is missing.
#
#   bash rtf/fuzz/run.sh [seconds]
#
# The build folder is build-fuzz (QUORVEL_FUZZ_BUILD overrides it); inputs
# that crash or hang the fuzzer are left in its artifacts/ folder. Exits
# non-zero when the fuzzer finds one.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${QUORVEL_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
packages=(clang libclang-rt-dev cmake make libicu-dev)

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        installed "$p" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        { as_root apt-get update -qq && as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
}

install_missing
CC=clang CXX=clang++ cmake -S "$root/rtf/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

mkdir -p "$build/corpus" "$build/artifacts"
cp -n "$root/rtf/fuzz/corpus/"* "$root/rtf/tests/fixtures/"*.rtf "$root/rtf/tests/fixtures/snippets/"*.rtf \
    "$build/corpus/"
"$build/rtf_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -dict="$root/rtf/fuzz/rtf.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
    "$build/corpus"
