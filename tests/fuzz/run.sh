#!/usr/bin/env bash
# Fuzzes each reader for SECONDS, JOBS targets at a time. Each starts from its seeds and the kept inputs, and leaves
# its corpus in BUILD/corpus/KIND, its log in BUILD/logs/KIND.log, and any input that failed in BUILD/findings/KIND.
# Usage: run.sh BUILD SECONDS JOBS [KIND...]
set -euo pipefail

build=$1 seconds=$2 jobs=$3
shift 3
kinds=("$@")
((${#kinds[@]})) || kinds=(native earlier cellstream sylk text formula picture print)
source=$(cd "$(dirname "$0")" && pwd)
# Reports name the source lines.
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[[ -z $symbolizer ]] || export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}

fuzz_one() {
    local kind=$1 corpus=$build/corpus/$1 findings=$build/findings/$1
    mkdir -p "$corpus" "$findings" "$build/logs"
    "$build/fuzz_$kind" -seeds="$corpus"
    cp -n "$source/inputs/$kind/"* "$corpus/" 2>/dev/null || true
    if "$build/fuzz_$kind" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$build/logs/$kind.log" 2>&1; then
        echo "$kind: nothing found ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$kind.log" | grep -o '[0-9]*$') runs)"
    else
        echo "$kind: FOUND $(ls "$findings" | grep -v '^slow-unit' | head -1), see $build/logs/$kind.log"
        return 1
    fi
}
# An input that makes the product ask for more than 2 GB at once, or hold more than 2 GB, is a finding: the product
# must size what it makes by what the input holds, not by what it claims.
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=0}
export -f fuzz_one
export build seconds source

printf '%s\n' "${kinds[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'
