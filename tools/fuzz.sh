#!/usr/bin/env bash
# Fuzzes every loader with clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer:
#   tools/fuzz.sh [seconds]        each target for that long (default 60)
# Builds build-fuzz/ with clang-14 (installed here when missing: a tool of this script, not of the game),
# runs the targets side by side (FUZZ_JOBS at once, default all of them) and prints a table of targets,
# executions and findings. New inputs go to build-fuzz/corpus/<target>; a finding is written to
# build-fuzz/findings/<target>/ and, once mended, belongs in tests/fuzz/corpus/<target>/ for the replay tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "usage: tools/fuzz.sh [seconds]" >&2; exit 2; }

tools=(clang-14 libclang-rt-14-dev)
missing=()
for package in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "fuzz: run as root, or install first: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
"$root/tools/install-deps.sh"

out="$root/build-fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
generator=()
[[ -f "$out/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$root" -B "$out" "${generator[@]}" "${launcher[@]}" -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINDLING_FUZZ=ON -DKINDLING_BENCH=OFF >/dev/null
cmake --build "$out"

# One line a target: its name, then the folders and files it starts from.
mapfile -t targets < "$out/fuzz-targets.txt"
jobs="${FUZZ_JOBS:-${#targets[@]}}"
run_one() {
    local name="$1"; shift
    mkdir -p "$out/corpus/$name" "$out/findings/$name"
    # libFuzzer reads folders only: a single seed file is copied into the target's own corpus.
    local folders=()
    for seed in "$@"; do
        if [[ -d "$seed" ]]; then folders+=("$seed"); else cp "$seed" "$out/corpus/$name/"; fi
    done
    # The first folder takes the new inputs; the checkout's are only read. Inputs stay within the size of the
    # largest shipped asset, so no target spends its time on a few huge ones.
    "$out/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=32768 -timeout=30 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$out/findings/$name/" "$out/corpus/$name" "${folders[@]}" \
        > "$out/logs/$name.log" 2>&1 || true
}
export -f run_one
export out seconds
cd "$root"
rm -rf "$out/findings" "$out/logs"
mkdir -p "$out/logs"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _

printf '%-18s %14s %8s %9s\n' target executions corpus findings
total=0
for line in "${targets[@]}"; do
    name="${line%% *}"
    log="$out/logs/$name.log"
    runs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    [[ -n "$runs" ]] || runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
    found=$(find "$out/findings/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' \) | wc -l)
    size=$(find "$out/corpus/$name" -type f | wc -l)
    total=$((total + found))
    printf '%-18s %14s %8s %9s\n' "$name" "${runs:-?}" "$size" "$found"
done
echo "findings in all: $total (logs in build-fuzz/logs, inputs in build-fuzz/findings)"
[[ $total -eq 0 ]]
