#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail

# nlohmann-json3-dev: the JSON output of quorvel-cli indices; parallel: its
# test of the README's GNU parallel recipe; python3-pandas: the test that
# pandas reads every table of quorvel-cli. desktop-file-utils, appstream and
# groff-base: the checks of the installed desktop entry, metainfo and man
# pages; dpkg-dev and file: the Debian package's computed dependencies.
packages=(g++ cmake make ninja-build pkg-config libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-svg-dev xvfb xauth bible-kjv fortunes-zh nlohmann-json3-dev parallel
          python3-pandas desktop-file-utils appstream groff-base dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
