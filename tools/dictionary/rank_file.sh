#!/usr/bin/env bash
# Makes the rank file beside a word list (LIST with .rank for .dic) and its notice
# (.rank.license.txt): the list's words by sound, and for English how common each word is.
#
#   rank_file.sh RANK_FILE NAME LIST
#
# RANK_FILE is the tool that writes it (tools/dictionary/rank_file.cpp, with its runner, if
# any, as one quoted command); NAME the dictionary's name (en_US, ru_RU, ...).
#
# Commonness of English words comes from the size tiers of Debian's word lists (SCOWL: the
# packages wamerican-small, wamerican, wamerican-large, wamerican-huge, wamerican-insane, and
# the wbritish ones for en_GB): a word's smallest list is its value, 1 to 5. Their terms allow
# the result to be shipped, with the notice this script writes. No source of the same kind with
# such terms is known for Russian: its rank file holds the words by sound alone.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 RANK_FILE NAME LIST" >&2
  exit 2
fi
TOOL=$1 NAME=$2 LIST=$3
RANK=${LIST%.dic}.rank
NOTICE=$RANK.license.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

variety=
case "$NAME" in
  en_US | en_CA) variety=american ;;
  en_GB | en_AU | en_NZ | en_ZA) variety=british ;;
  en*) variety=american ;;
esac
tiers=()
if [ -n "$variety" ]; then
  n=0
  for size in -small "" -large -huge -insane; do
    n=$((n + 1))
    file=/usr/share/dict/$variety-english$size
    if [ ! -f "$file" ]; then
      echo "$0: $file is missing (package w$variety$size); $RANK ranks without commonness" >&2
      tiers=()
      break
    fi
    tiers+=("$file")
    # A word's value is that of the smallest list holding it; rank_file keeps the least.
    iconv -c -f utf-8 -t cp1251 "$file" | awk -v n="$n" '{ print $0 "\t" n }' >>"$work/commonness"
  done
fi

if [ ${#tiers[@]} -gt 0 ]; then
  $TOOL "$LIST" "$RANK" "$work/commonness"
  package=w$variety
  {
    echo "$(basename "$RANK"), a file of Verbarium beside the word list $(basename "$LIST"), holds the"
    echo "list's words by their sound, made from the list, and how common each word is: the smallest"
    echo "of five English word lists of growing size that holds it (Debian's packages ${package}-small,"
    echo "$package, ${package}-large, ${package}-huge and ${package}-insane, version"
    echo "$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null || echo unknown), made from SCOWL)."
    echo "It is a work derived from the word list, whose terms are in"
    echo "$(basename "${LIST%.dic}").license.txt, and from those five lists, whose terms follow."
    echo
    cat "/usr/share/doc/$package/copyright" 2>/dev/null || echo "(the package's copyright file was not found)"
  } >"$NOTICE"
else
  $TOOL "$LIST" "$RANK"
  {
    echo "$(basename "$RANK"), a file of Verbarium beside the word list $(basename "$LIST"), holds the"
    echo "list's words by their sound, made from the list alone: its terms are those of the list"
    echo "($(basename "${LIST%.dic}").license.txt). It holds no commonness of words: no source of word"
    echo "frequencies for this language whose terms allow shipping it is used."
  } >"$NOTICE"
fi
