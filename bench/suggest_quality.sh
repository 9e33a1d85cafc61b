#!/usr/bin/env bash
# The ranked suggestions against Hunspell and Aspell in Russian and English: synthetic typos of
# each list's words (1,000 of each kind, so that a share of 99 % is not settled by two typos)
# and the real misspellings of bench/typos/, one suggest_quality run a language; the tables go to OUT/suggest_quality_ru.md and OUT/suggest_quality_en.md.
#
#   suggest_quality.sh BUILD OUT DICTIONARIES
#
# BUILD is the bench's build tree (its bench/suggest_quality and tools/dictionary/rank_file),
# DICTIONARIES the folder of ./dev dictionary's lists (ru_RU.dic, en_US.dic). Each list's rank
# file is made again first, as ./dev dictionary makes it: one left from another version of the
# code would not match its list and be passed over.
set -euo pipefail
BUILD=$1 OUT=$2 DICTIONARIES=$3
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for pair in ru:ru_RU:ru_ruspellru en:en_US:en_wikipedia; do
  IFS=: read -r language name real <<<"$pair"
  list=$DICTIONARIES/$name.dic
  "$HERE/../tools/dictionary/rank_file.sh" "$BUILD/tools/dictionary/rank_file" "$name" "$list"
  "$BUILD/bench/suggest_quality" --language="$language" --dictionary="$list" \
    --real="$HERE/typos/$real.tsv" --out="$OUT" --per-kind=1000
done
