#!/usr/bin/env bash
# Builds the game (Release, into build/) and starts it; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/configure.sh"
cmake --build "$root/build" --target kindling
exec "$root/build/app/kindling" "$@"
