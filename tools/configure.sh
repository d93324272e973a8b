#!/usr/bin/env bash
# Configures build/ as both play.sh and test.sh use it (Release at -O2, warnings as errors), after
# checking the Debian packages; extra arguments go to cmake. Kept in one place so that switching
# between playing and testing never rebuilds the tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"

generator=()
[[ -f "$root/build/CMakeCache.txt" ]] || generator=(-G Ninja)
# ccache is optional: it only speeds up rebuilds in several checkouts of the tree.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$root/build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DKINDLING_WERROR=ON "$@" >/dev/null
