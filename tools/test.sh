#!/usr/bin/env bash
# Builds everything with warnings as errors (into build/, shared with play.sh) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"

generator=()
[[ -f "$root/build/CMakeCache.txt" ]] || generator=(-G Ninja)
# The same settings as play.sh, so switching between the two does not rebuild the tree; Release at -O2
# because GCC 12 at -O3 warns falsely (-Wrestrict) on plain std::string concatenation.
cmake -S "$root" -B "$root/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DKINDLING_WERROR=ON >/dev/null
cmake --build "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j8
