#!/usr/bin/env bash
# Builds the game (Release, into build/) and starts it; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"

generator=()
[[ -f "$root/build/CMakeCache.txt" ]] || generator=(-G Ninja)
# Release at -O2: GCC 12 at -O3 warns falsely (-Wrestrict) on plain std::string concatenation.
cmake -S "$root" -B "$root/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$root/build" --target kindling
exec "$root/build/app/kindling" "$@"
