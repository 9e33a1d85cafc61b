#!/usr/bin/env bash
# ./dev fuzz [SECONDS]: the store fuzzer (libFuzzer, ASan, UBSan) for that long (default 300) on
# a working corpus seeded from tests/system/fuzz/corpus/store, then VB_FUZZ_CALLS (default
# 100000) dispatch calls from seed VB_FUZZ_SEED (default: the time) under Wine.
set -euo pipefail
# shellcheck source=tools/dev/common.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"
deps fuzz
seconds=${1:-300} calls=${VB_FUZZ_CALLS:-100000} seed=${VB_FUZZ_SEED:-$(date +%s)}
dir=$BUILD_ROOT/fuzz rc=0 tmp=/dev/shm
configure fuzz
cmake --build "$dir" --target store_fuzz -j "$JOBS" >"$dir/build.log" 2>&1 ||
  { tail -20 "$dir/build.log" >&2; exit 1; }
mkdir -p "$dir/corpus" "$dir/artifacts"
cp -n "$ROOT"/tests/system/fuzz/corpus/store/* "$dir/corpus/"
[ -d "$tmp" ] || tmp=${TMPDIR:-/tmp}
echo "== store fuzzer, $seconds s (log: $dir/fuzz.log)"
TMPDIR=$tmp "$dir/tests/system/fuzz/store_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/fuzz.log" 2>&1 || rc=1
grep -E '^(Done|stat::)|^store fuzz|^  |SUMMARY|artifact' "$dir/fuzz.log" || true
configure win64
cmake --build "$BUILD_ROOT/win64" --target dispatch_fuzz -j "$JOBS" >"$dir/build-win64.log" 2>&1 ||
  { tail -20 "$dir/build-win64.log" >&2; exit 1; }
echo "== dispatch fuzzer, $calls calls from seed $seed"
wine_up win64
"$BUILD_ROOT/win64/wine-run" "$BUILD_ROOT/win64/tests/system/fuzz/dispatch_fuzz.exe" \
  --gtest_filter='DispatchFuzz.*' --seed="$seed" --calls="$calls" || rc=1
wine_down win64
exit $rc
