#!/usr/bin/env bash
# Fuzzes longer than the test command does: builds the checking build and runs
# every fuzz target (or the ones named) at once for SECONDS (600 unless given)
# over its corpus.
#
#     scripts/fuzz.sh [SECONDS [TARGET...]]      (targets: the names in fuzz/corpus/)
#
# New inputs are kept in build-sanitize/fuzz/found/TARGET/; an input that
# crashes, hangs or draws a sanitizer report is written to
# build-sanitize/fuzz/ (crash-..., timeout-..., leak-...) and belongs, with its
# fix, in fuzz/corpus/TARGET/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(ls "$root/fuzz/corpus")

"$root/scripts/install-deps.sh" --checks
"$root/scripts/build-sanitize.sh"
source "$root/scripts/sanitizer-options.sh"
cd "$root"
fuzz="$(realpath "${ZAM_SANITIZE_BUILD_DIR:-build-sanitize}")/fuzz"

pids=()
for target in "${targets[@]}"; do
    mkdir -p "$fuzz/found/$target"
    "$fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$fuzz/" "$fuzz/found/$target" "$root/fuzz/corpus/$target" >"$fuzz/$target.log" 2>&1 &
    pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
    wait "${pids[$i]}" || failed+=("${targets[$i]}")
done
for target in "${targets[@]}"; do
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$fuzz/$target.log" | awk '{print $2}') inputs"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]} (see $fuzz/TARGET.log)" >&2
    exit 1
fi
