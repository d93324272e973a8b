#!/usr/bin/env bash
# Builds everything with warnings as errors (into build/, shared with play.sh) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/configure.sh"
cmake --build "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j8
