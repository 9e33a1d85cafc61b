#!/usr/bin/env bash
# Makes a word list from a Hunspell dictionary: every form that the affix rules give, in code
# page 1251, sorted in byte order.
#
#   hunspell_list.sh DICTOOL DIC AFF LIST
#
# DICTOOL is the word-list tool (with its runner, if any, as one quoted command). unmunch (from
# hunspell-tools) expands DIC by AFF into its forms; the encoding is the one AFF names in its
# SET line (UTF-8, KOI8-R, KOI8-U, ISO8859-5, microsoft-cp1251, ISO8859-1; none given means
# ISO8859-1, as Hunspell takes it). Forms that no list can hold (longer than 24 bytes in code
# page 1251, or with a character outside it) are counted, and listed in LIST.skipped.txt; the
# report on standard output gives the counts.
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 DICTOOL DIC AFF LIST" >&2
  exit 2
fi
DICTOOL=$1 DIC=$2 AFF=$3 LIST=$4
for f in "$DIC" "$AFF"; do
  [ -r "$f" ] || { echo "$0: $f: cannot be read" >&2; exit 3; }
done
command -v unmunch >/dev/null || { echo "$0: unmunch not found (package hunspell-tools)" >&2; exit 3; }

set_line=$(grep -m1 -a '^SET[[:space:]]' "$AFF" | tr -d '\r' || true)
hunspell_encoding=$(echo "${set_line:-SET ISO8859-1}" | awk '{print $2}')
case "${hunspell_encoding^^}" in
  UTF-8) encoding=utf-8 ;;
  KOI8-R) encoding=koi8-r ;;
  KOI8-U) encoding=koi8-u ;;
  ISO8859-5 | ISO-8859-5) encoding=iso-8859-5 ;;
  MICROSOFT-CP1251 | CP1251 | WINDOWS-1251) encoding=cp1251 ;;
  ISO8859-1 | ISO-8859-1) encoding=latin1 ;;
  *) echo "$0: $AFF: encoding $hunspell_encoding is not supported" >&2; exit 3 ;;
esac

mkdir -p "$(dirname "$LIST")"
forms=$(mktemp)
trap 'rm -f "$forms" "$forms.err"' EXIT
# unmunch prints the forms one a line (a form may carry morphological fields after a tab) and
# its parsing notes on standard error.
unmunch "$DIC" "$AFF" 2>/dev/null | cut -f1 >"$forms"
form_count=$(wc -l <"$forms")
if ! $DICTOOL build --encoding "$encoding" --skipped "$LIST.skipped.txt" "$LIST" "$forms" 2>"$forms.err"; then
  cat "$forms.err" >&2
  exit 3
fi
skipped=$(sed -n 's/.*: \([0-9]*\) lines skipped: \(.*\) (listed in.*/\1 forms (\2)/p' "$forms.err")
records=$(( $(stat -c %s "$LIST") / 25 ))
echo "$DIC ($hunspell_encoding): $form_count forms"
echo "skipped: ${skipped:-0 forms}, listed in $LIST.skipped.txt"
echo "$LIST: $records words"
