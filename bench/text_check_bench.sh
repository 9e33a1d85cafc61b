#!/usr/bin/env bash
# The check of a whole real text against `hunspell -l` on the same text, each a whole process,
# taken in turn RUNS times (default 9); prints the medians and their ratio as a table:
#   bench/text_check_bench.sh DICTOOL LIST OUT.md [RUNS]
set -euo pipefail
DICTOOL=$1 LIST=$2 OUT=$3 RUNS=${4:-9}
HERE=$(cd "$(dirname "$0")" && pwd)
TEXT=$(dirname "$OUT")/ru_text.txt
bash "$HERE/russian_text.sh" >"$TEXT"
words=$(wc -w <"$TEXT")
# Milliseconds of one run of the command, its output dropped.
ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours=() theirs=()
for _ in $(seq "$RUNS"); do
  ours+=("$(ms "$DICTOOL" check -m "$LIST" "$TEXT")")
  theirs+=("$(ms hunspell -l -d ru_RU "$TEXT")")
done
a=$(printf '%s\n' "${ours[@]}" | median)
b=$(printf '%s\n' "${theirs[@]}" | median)
{
  echo "| ($words words, $RUNS runs each in turn, medians) | wall | words per second |"
  echo "|---|---|---|"
  echo "| dictool check | $a ms | $((words * 1000 / (a > 0 ? a : 1))) |"
  echo "| hunspell -l -d ru_RU | $b ms | $((words * 1000 / (b > 0 ? b : 1))) |"
  echo
  echo "dictool check: $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", b / (a > 0 ? a : 1) }') times the words per second of hunspell -l (goal: at least 10)"
} | tee "$OUT"
