#!/usr/bin/env bash
# Plants one-line faults in the game's rules, one at a time, and tells whether the tests catch each: a
# developer's check of the tests themselves, not part of CI. The faults are listed in tools/mutations.txt
# (file | text | replacement | test executables | why, where it cannot be seen). Each is applied to a scratch
# copy of the tree (its own build folder, so build/ is left alone), the listed test executables are rebuilt
# and run from outside the tree, and the fault is "caught" when one of them fails, "survived" when all pass.
#
#   tools/mutate.sh [WORD]     only the faults whose line contains WORD
#
# The scratch copy lives in $KINDLING_MUTATE_DIR (default /tmp/kindling-mutate); the first run builds it whole.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="$root/tools/mutations.txt"
scratch="${KINDLING_MUTATE_DIR:-/tmp/kindling-mutate}"
filter="${1:-}"
jobs="${KINDLING_MUTATE_JOBS:-6}"

# The tree as it stands (uncommitted changes too), copied over the scratch source; unchanged files keep their
# times, so only what changed rebuilds.
mkdir -p "$scratch/src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard) | python3 -c '
import os, shutil, sys
src, dst = sys.argv[1], sys.argv[2]
for name in sys.stdin.buffer.read().decode().split("\0"):
    a, b = os.path.join(src, name), os.path.join(dst, name)
    if not name or not os.path.isfile(a):
        continue
    if os.path.isfile(b) and open(a, "rb").read() == open(b, "rb").read():
        continue
    os.makedirs(os.path.dirname(b), exist_ok=True)
    shutil.copy2(a, b)
' "$root" "$scratch/src"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [[ ! -f "$scratch/build/CMakeCache.txt" ]]; then
    cmake -S "$scratch/src" -B "$scratch/build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DKINDLING_BENCH=OFF >/dev/null
fi

# Applies (or, with --undo, takes back) one fault: the text must stand exactly once in the file.
edit() {
    python3 - "$@" <<'PY'
import sys
path, text, replacement = sys.argv[1], sys.argv[2].replace("\\n", "\n"), sys.argv[3].replace("\\n", "\n")
source = open(path, encoding="utf-8").read()
count = source.count(text)
if count != 1:
    print(f"the text stands {count} times in the file", file=sys.stderr)
    sys.exit(2)
open(path, "w", encoding="utf-8").write(source.replace(text, replacement))
PY
}

caught=0 survived=0 unseen=0 broken=0
run_dir="$(mktemp -d)"
trap 'rm -rf "$run_dir"' EXIT
# The table's rows as fields split on " | " (a lone bar between spaces; code's "||" stays whole).
rows() {
    python3 - "$table" "$filter" <<'PY'
import sys
table, word = sys.argv[1], sys.argv[2]
for line in open(table, encoding="utf-8"):
    line = line.rstrip()
    if not line or line.lstrip().startswith("#") or (word and word not in line):
        continue
    if line.endswith(" |"):
        line = line[:-2]
    fields = [f.strip() for f in line.split(" | ", 4)]
    print("\x1f".join(fields + [""] * (5 - len(fields))))
PY
}
while IFS=$'\x1f' read -r -u 3 file text replacement tests why; do
    label="$file: $text -> $replacement"
    target="$scratch/src/$file"
    cp "$target" "$run_dir/original"
    if ! edit "$target" "$text" "$replacement" 2>"$run_dir/why"; then
        echo "BROKEN    $label ($(cat "$run_dir/why"))"
        broken=$((broken + 1))
        continue
    fi
    verdict=survived detail=""
    # shellcheck disable=SC2086
    if ! cmake --build "$scratch/build" -j"$jobs" --target $tests >"$run_dir/build.log" 2>&1; then
        verdict=broken detail="does not build"
    else
        for t in $tests; do
            exe="$(find "$scratch/build/tests" -name "$t" -type f -perm -u+x | head -1)"
            if ! (cd "$run_dir" && timeout 600 "$exe" --gtest_brief=1 >"$run_dir/test.log" 2>&1); then
                verdict=caught
                detail="$t: $(grep -m1 '^\[  FAILED  \]' "$run_dir/test.log" | sed 's/^\[  FAILED  \] //; s/, where GetParam() = .*//')"
                break
            fi
        done
    fi
    cp -p "$run_dir/original" "$target"
    touch "$target" # the unfaulted file rebuilds next time
    case "$verdict" in
        caught) caught=$((caught + 1)); echo "caught    $label  [$detail]" ;;
        broken) broken=$((broken + 1)); echo "BROKEN    $label  [$detail]" ;;
        survived)
            if [[ -n "$why" ]]; then
                unseen=$((unseen + 1)); echo "unseen    $label  [$why]"
            else
                survived=$((survived + 1)); echo "SURVIVED  $label"
            fi ;;
    esac
done 3< <(rows)
echo "mutate: $caught caught, $survived survived, $unseen cannot be seen (as the table says), $broken broken"
[[ $survived -eq 0 && $broken -eq 0 ]]
