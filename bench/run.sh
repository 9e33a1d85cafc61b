#!/usr/bin/env bash
# ./dev bench: builds the benchmarks with what they need and runs them.
#
#   run.sh [Google Benchmark flags...]   the native ones against the floors and the peers:
#                                        build/bench/results.md, chart.png and the tables below
#   run.sh win64 [win32]                 the library's calls that read a list under Wine against
#                                        C floors of the same file calls: build/bench/wine.md
#
# Both need the Russian list build/dictionaries/ru_RU.dic and make it when it is missing.
set -euo pipefail
# shellcheck source=tools/dev/common.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools/dev" && pwd)/common.sh"
dictionary=$BUILD_ROOT/dictionaries/ru_RU.dic
out=$BUILD_ROOT/bench

if [ "${1:-}" = win64 ] || [ "${1:-}" = win32 ]; then
  deps "$@" dictionary
  for t in "$@"; do build_one "$t"; done
  [ -f "$dictionary" ] || "$ROOT/tools/dictionary/make_list.sh"
  for t in "$@"; do wine_up "$t"; done
  rc=0
  unrandomized bash "$ROOT/bench/wine/against_floors.sh" "$BUILD_ROOT" "$out/wine.md" "$@" || rc=1
  for t in "$@"; do wine_down "$t"; done
  exit $rc
fi

# The peers, the dictionary the lists are made from, and the chart: for the benchmark only.
deps bench
configure bench
cmake --build "$out" -j "$JOBS" >/dev/null
[ -f "$dictionary" ] || "$ROOT/tools/dictionary/make_list.sh"
# One step a line, in the order they run.
"$out/bench/verbarium_bench" --dictionary="$dictionary" --out="$out" "$@"
gnuplot -e "datafile='$out/chart.dat'; outfile='$out/chart.png'" "$ROOT/bench/chart.gp"
[ -f "$BUILD_ROOT/dictionaries/en_US.dic" ] || "$ROOT/tools/dictionary/make_list.sh" en_US
bash "$ROOT/bench/suggest_quality.sh" "$out" "$out" "$BUILD_ROOT/dictionaries"  # ranked, against the peers
# The check of a whole text against hunspell -l, whole processes in turn.
bash "$ROOT/bench/text_check_bench.sh" "$out/tools/dictool/dictool" "$dictionary" "$out/text_check.md"
echo "== $out/results.md, $out/chart.png"
# The store's fast steps against their first forms.
for b in suggest_bench merge_bench lookup_bench; do "$out/bench/$b"; done
