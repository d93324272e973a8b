#!/usr/bin/env bash
# Formats every C++ source and header of the repository in place by .clang-format, with clang-format 14.
# Run by hand, when nobody else has work in flight on the files (it touches most of them). With --check it
# changes nothing and fails, naming each place, where a file is not formatted so (CI runs it so).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh" # clang-format-14 is among the packages
cd "$root"
if [[ "${1:-}" == "--check" ]]; then
    git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format-14 --dry-run --Werror --style=file
    echo "format: every file is formatted"
    exit 0
fi
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format-14 -i --style=file
echo "format: $(git diff --name-only | wc -l) files changed"
