#!/usr/bin/env bash
# Formats every C++ source and header of the repository in place by .clang-format. Run by hand, when nobody
# else has work in flight on the files (it touches most of them). Needs clang-format 14 (Debian package
# clang-format), which it installs when run as root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v clang-format >/dev/null; then
    if [[ $(id -u) -eq 0 ]]; then
        apt-get install -y clang-format
    else
        echo "format: clang-format is missing; install it with: sudo apt-get install -y clang-format" >&2
        exit 1
    fi
fi
cd "$root"
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format -i --style=file
echo "format: $(git diff --name-only | wc -l) files changed"
