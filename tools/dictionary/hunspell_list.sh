#!/usr/bin/env bash
# Makes a word list from a Hunspell dictionary: every form that the affix rules give, in code
# page 1251, sorted in byte order.
#
#   hunspell_list.sh DICTOOL DIC AFF LIST
#
# DICTOOL is the word-list tool (with its runner, if any, as one quoted command). unmunch (from
# hunspell-tools) expands DIC by AFF into its forms. The encoding of both files is the one AFF
# names in its SET line (UTF-8, KOI8-R, KOI8-U, ISO8859-5, microsoft-cp1251, ISO8859-1; none
# given means ISO8859-1, as Hunspell takes it).
#
# unmunch compares bytes, not characters, and matches at most 8 of them of a rule's condition:
# in UTF-8, where a Cyrillic letter is two bytes, it drops every form of a rule whose condition
# is longer than 4 letters (most present-tense and reflexive verb forms of Russian). So a UTF-8
# dictionary is expanded in code page 1251, or failing that ISO8859-1, when its affix rules can
# be written in it; the entries that cannot (their words have other letters) are expanded from
# the UTF-8 files as they are. The report names the encoding used and warns about rules that
# unmunch still cannot match.
#
# Forms that no list can hold (longer than 24 bytes in code page 1251, or with a character
# outside it) are counted, and listed in LIST.skipped.txt; the report on standard output gives
# the counts.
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
command -v iconv >/dev/null || { echo "$0: iconv not found (package libc-bin)" >&2; exit 3; }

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

# The names of the encodings in the report and in a SET line.
hunspell_name() {
  case "$1" in
    cp1251) echo microsoft-cp1251 ;;
    latin1) echo ISO8859-1 ;;
    *) echo "$hunspell_encoding" ;;
  esac
}
described() {
  case "$1" in
    cp1251) echo "code page 1251" ;;
    latin1) echo "ISO8859-1" ;;
    *) echo "$hunspell_encoding" ;;
  esac
}

mkdir -p "$(dirname "$LIST")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only the affix rules matter to unmunch; the lines that serve suggestions and word breaking may
# hold characters (quotes, dashes, letters of other scripts) that a single-byte code page lacks.
# IGNORE names characters (stress marks, say) that Hunspell takes out of every word and affix
# before it uses them; unmunch does not, so they are taken out here.
ignored=$(tr -d '\r' <"$AFF" | awk '$1 == "IGNORE" && !seen { print $2; seen = 1 }')
without_ignored() {
  if [ -z "$ignored" ]; then
    cat
    return
  fi
  local LC_ALL=C chars=() script='' c i
  [ "$encoding" = utf-8 ] && LC_ALL=C.UTF-8
  for ((i = 0; i < ${#ignored}; i++)); do chars+=("${ignored:i:1}"); done
  LC_ALL=C
  for c in "${chars[@]}"; do
    script+="s/$(printf '%s' "$c" | sed 's/[][\.*^$/]/\\&/g')//g;"
  done
  sed "$script"
}
tr -d '\r' <"$AFF" |
  { grep -a -v -E '^[[:space:]]*(#|(TRY|KEY|WORDCHARS|REP|MAP|PHONE|BREAK|ICONV|OCONV|IGNORE)([[:space:]]|$))' || true; } |
  without_ignored >"$work/affixes"
# An entry with the ONLYINCOMPOUND flag is no word on its own (English "1th", a part of
# "21th"); unmunch would list it. Flags are single characters here (no FLAG line).
only_in_compound=$(awk '$1 == "ONLYINCOMPOUND" && !seen { print $2; seen = 1 }' "$work/affixes")
grep -q '^FLAG[[:space:]]' "$work/affixes" && only_in_compound=
tail -n +2 "$DIC" | tr -d '\r' | without_ignored |
  awk -v flag="$only_in_compound" -v dropped="$work/compound_only" \
    'flag != "" { split($1, part, "/"); if (index(part[2], flag)) { print >dropped; next } } { print }' \
    >"$work/entries"
touch "$work/compound_only"
compound_only=$(wc -l <"$work/compound_only")

expand_in=$encoding
if [ "$encoding" = utf-8 ]; then
  for candidate in cp1251 latin1; do
    if sed "s/^SET[[:space:]].*/SET $(hunspell_name "$candidate")/" "$work/affixes" |
      iconv -f utf-8 -t "$candidate" >"$work/main.aff" 2>/dev/null; then
      expand_in=$candidate
      break
    fi
  done
fi

# write_dic FILE ENTRIES: a .dic of the entries, led by their count as unmunch expects.
write_dic() { { wc -l <"$2"; cat "$2"; } >"$1"; }

: >"$work/rest"
if [ "$expand_in" = "$encoding" ]; then
  cp "$work/affixes" "$work/main.aff"
  write_dic "$work/main.dic" "$work/entries"
else
  # An entry goes to the single-byte files when it comes back from the round trip unchanged.
  iconv -c -f utf-8 -t "$expand_in" <"$work/entries" 2>/dev/null |
    iconv -f "$expand_in" -t utf-8 >"$work/back" || true
  awk -v kept="$work/kept" -v rest="$work/rest" \
    'NR == FNR { back[FNR] = $0; next }
     { if ((FNR in back) && back[FNR] == $0) print >kept; else print >rest }' \
    "$work/back" "$work/entries"
  touch "$work/kept"
  iconv -f utf-8 -t "$expand_in" <"$work/kept" >"$work/kept.sb"
  write_dic "$work/main.dic" "$work/kept.sb"
fi

# Conditions are counted in positions: a bracketed class is one, any other byte one.
long_rules=$(LC_ALL=C awk '($1 == "SFX" || $1 == "PFX") && NF >= 5 {
    c = $5; gsub(/\[[^]]*\]/, "X", c); if (length(c) > 8) n++ } END { print n + 0 }' "$work/main.aff")

# unmunch prints the forms one a line (a form may carry morphological fields after a tab) and
# its parsing notes on standard error.
forms=$work/forms
unmunch "$work/main.dic" "$work/main.aff" 2>/dev/null | cut -f1 >"$forms"
forms_encoding=$expand_in
if [ "$expand_in" != "$encoding" ]; then
  # Converted from UTF-8, so every byte converts back; the other entries' forms join them.
  iconv -f "$expand_in" -t utf-8 <"$forms" >"$forms.utf8"
  mv "$forms.utf8" "$forms"
  forms_encoding=utf-8
  if [ -s "$work/rest" ]; then
    write_dic "$work/rest.dic" "$work/rest"
    unmunch "$work/rest.dic" "$work/affixes" 2>/dev/null | cut -f1 >>"$forms"
  fi
fi
form_count=$(wc -l <"$forms")
if ! $DICTOOL build --encoding "$forms_encoding" --skipped "$LIST.skipped.txt" "$LIST" "$forms" \
  2>"$work/build.err"; then
  cat "$work/build.err" >&2
  exit 3
fi
skipped=$(sed -n 's/.*: \([0-9]*\) lines skipped: \(.*\) (listed in.*/\1 forms (\2)/p' "$work/build.err")
skipped_count=$(echo "${skipped:-0}" | awk '{print $1}')
records=$(( $(stat -c %s "$LIST") / 25 ))

if [ "$expand_in" = "$encoding" ]; then
  echo "$DIC ($hunspell_encoding): $form_count forms"
else
  echo "$DIC ($hunspell_encoding, expanded in $(described "$expand_in");" \
    "$(wc -l <"$work/rest") entries outside it as they are): $form_count forms"
fi
if [ "$compound_only" -gt 0 ]; then
  echo "left out: $compound_only entries that serve only in compounds (ONLYINCOMPOUND)"
fi
if [ "$long_rules" -gt 0 ]; then
  echo "warning: $long_rules affix rules have a condition longer than unmunch matches" \
    "(8 positions in $(described "$expand_in")): their forms are missing"
fi
echo "skipped: ${skipped:-0 forms}, listed in $LIST.skipped.txt"
echo "repeated: $((form_count - skipped_count - records)) forms"
echo "$LIST: $records words"
