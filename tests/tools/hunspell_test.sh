#!/usr/bin/env bash
# The Hunspell pipeline of `./dev dictionary` on a small fixture dictionary:
#   hunspell_test.sh <dictool> <hunspell_list.sh> <fixture folder>
# It runs on the fixture as written (UTF-8), on a KOI8-R copy of it and on a copy whose rules
# fit no single-byte code page, and checks the list, the skipped forms and the report. The list
# of the UTF-8 fixture is held to Hunspell itself: every candidate form that Hunspell accepts is
# in the list (or skipped as one no list can hold), and every word of the list is accepted.
set -u
TOOL=$1 PIPELINE=$2 FIXTURE=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in hunspell unmunch iconv; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (./dev deps installs it)"; exit 1; }
done

want_list='word
ёлка
ёлке
ёлкы
Дом
влияет
влиять
книга
книге
книгы
неёлка
неёлке
неёлкы
нерисовать
нерисует
нерисуют
рисовать
рисует
рисуют
стоять'
long_skipped=' word longer than 24 bytes (30): сверхдлинноеслововрусскомязыке'

# pipeline <name> <dic> <aff> <want forms line> <want skipped line> <want skipped forms>
#          [<want list>]: runs the pipeline and checks the report (kept in REPORT), the skipped
#          forms and the list.
pipeline() {
  local name=$1 dic=$2 aff=$3 want_forms_line=$4 want_skipped=$5 want_forms=$6
  local want=${7:-$want_list} list=$WORK/$1/list.dic report
  report=$("$PIPELINE" "$TOOL" "$dic" "$aff" "$list") || fail "$name: exited $?"
  echo "$report"
  REPORT=$report
  [ "$("$TOOL" dump "$list")" = "$want" ] || fail "$name: list: $("$TOOL" dump "$list" | tr '\n' ' ')"
  "$TOOL" verify "$list" >/dev/null || fail "$name: the list is not sound"
  echo "$report" | grep -qxF "$dic $want_forms_line" || fail "$name: forms line"
  echo "$report" | grep -qxF "skipped: $want_skipped, listed in $list.skipped.txt" ||
    fail "$name: skipped line"
  echo "$report" | grep -qxF "$list: $(echo "$want" | wc -l) words" || fail "$name: word count"
  [ "$(cut -d: -f2- "$list.skipped.txt")" = "$want_forms" ] ||
    fail "$name: skipped forms: $(cat "$list.skipped.txt")"
}

# The fixture shows the fault the pipeline works around: unmunch on the UTF-8 files as they
# are leaves out the forms of the long conditions.
unmunch "$FIXTURE/xx_XX.dic" "$FIXTURE/xx_XX.aff" 2>/dev/null | grep -qx 'рисует' &&
  fail "unmunch expands the UTF-8 fixture in full: it no longer shows the fault"

pipeline utf8 "$FIXTURE/xx_XX.dic" "$FIXTURE/xx_XX.aff" \
  "(UTF-8, expanded in code page 1251; 1 entries outside it as they are): 22 forms" \
  "2 forms (1 longer than 24 bytes, 1 outside code page 1251, 0 invalid text, 0 with white space or a control character inside)" \
  "$long_skipped
 character outside code page 1251: café"

echo "$REPORT" | grep -qxF "left out: 1 entries that serve only in compounds (ONLYINCOMPOUND)" ||
  fail "utf8: no count of the compound-only entries"

# Hunspell's verdict on every form that some rule could give: each rule applied wherever its
# strip fits, whatever the flags and conditions say, prefixes also with suffixes.
candidates() {
  awk '$1 == "SFX" || $1 == "PFX" { if (NF >= 5) { n++; kind[n] = $1; strip[n] = $3; add[n] = $4 } next }
       FNR == 1 || /^#/ || NF == 0 { next }
       { split($1, part, "/"); w = part[1]; print w
         for (i = 1; i <= n; i++) if (kind[i] == "SFX") { s = sfx(w, i); if (s != "") { print s; for (j = 1; j <= n; j++) if (kind[j] == "PFX") print pfx(s, j) } }
         for (j = 1; j <= n; j++) if (kind[j] == "PFX") print pfx(w, j) }
       function sfx(w, i,   s) { s = strip[i] == "0" ? "" : strip[i]
         if (substr(w, length(w) - length(s) + 1) != s) return ""
         return substr(w, 1, length(w) - length(s)) (add[i] == "0" ? "" : add[i]) }
       function pfx(w, j,   s) { s = strip[j] == "0" ? "" : strip[j]
         if (substr(w, 1, length(s)) != s) return ""
         return (add[j] == "0" ? "" : add[j]) substr(w, length(s) + 1) }' \
    "$FIXTURE/xx_XX.aff" "$FIXTURE/xx_XX.dic"
}
# Hunspell reads a word without the stress mark the fixture tells it to ignore, as the list has it.
{ candidates; "$TOOL" dump "$WORK/utf8/list.dic"; } | sed 's/\xcc\x81//g' | grep -v '^$' |
  sort -u >"$WORK/candidates"
# -L prints the input lines with a word that Hunspell rejects.
hunspell -d "$FIXTURE/xx_XX" -i UTF-8 -L <"$WORK/candidates" | sort -u >"$WORK/rejected"
comm -23 "$WORK/candidates" "$WORK/rejected" >"$WORK/accepted"
grep -qx 'рисует' "$WORK/accepted" && grep -qx 'стояет' "$WORK/rejected" &&
  grep -qx '1th' "$WORK/rejected" ||
  fail "hunspell: the fixture's own verdicts (рисует right; стояет, 1th wrong) are not Hunspell's"
{ "$TOOL" dump "$WORK/utf8/list.dic"; sed 's/.*: //' "$WORK/utf8/list.dic.skipped.txt"; } |
  sort -u >"$WORK/held"
missing=$(comm -23 "$WORK/accepted" "$WORK/held")
[ -z "$missing" ] || fail "hunspell accepts forms that the list lacks: $(echo "$missing" | tr '\n' ' ')"
wrong=$("$TOOL" dump "$WORK/utf8/list.dic" | sort -u | comm -12 - "$WORK/rejected")
[ -z "$wrong" ] || fail "the list holds forms that hunspell rejects: $(echo "$wrong" | tr '\n' ' ')"

# A dictionary in a single-byte encoding is expanded as it is. KOI8-R has no é: the copy
# leaves that word out, the stress mark, and the compound-only entry with its flag.
mkdir -p "$WORK/koi8"
grep -v 'café\|1th' "$FIXTURE/xx_XX.dic" | sed '1s/.*/8/; s/\xcc\x81//' |
  iconv -f utf-8 -t koi8-r >"$WORK/koi8/xx.dic"
grep -v 'ONLYINCOMPOUND\|IGNORE' "$FIXTURE/xx_XX.aff" | sed 's/^SET UTF-8/SET KOI8-R/; s/\xcc\x81//' |
  iconv -f utf-8 -t koi8-r >"$WORK/koi8/xx.aff"
pipeline koi8 "$WORK/koi8/xx.dic" "$WORK/koi8/xx.aff" "(KOI8-R): 21 forms" \
  "1 forms (1 longer than 24 bytes, 0 outside code page 1251, 0 invalid text, 0 with white space or a control character inside)" "$long_skipped"

# Rules that fit no single-byte code page (a Cyrillic and a Latin letter with an accent) are
# expanded in UTF-8, and the report warns of the rules unmunch cannot match there.
mkdir -p "$WORK/mixed"
{ cat "$FIXTURE/xx_XX.aff"; printf 'SFX E Y 1\nSFX E 0 é ж\n'; } >"$WORK/mixed/xx.aff"
pipeline mixed "$FIXTURE/xx_XX.dic" "$WORK/mixed/xx.aff" "(UTF-8): 18 forms" \
  "2 forms (1 longer than 24 bytes, 1 outside code page 1251, 0 invalid text, 0 with white space or a control character inside)" \
  " character outside code page 1251: café
$long_skipped" "$(echo "$want_list" | grep -v 'рису[ею]')"
echo "$REPORT" | grep -qxF "warning: 2 affix rules have a condition longer than unmunch matches \
(8 positions in UTF-8): their forms are missing" || fail "mixed: no warning about the long conditions"

# An encoding the pipeline does not know is refused before anything is written.
sed 's/^SET UTF-8/SET TIS620-2533/' "$FIXTURE/xx_XX.aff" >"$WORK/odd.aff"
"$PIPELINE" "$TOOL" "$FIXTURE/xx_XX.dic" "$WORK/odd.aff" "$WORK/odd/list.dic" 2>/dev/null &&
  fail "an unknown encoding was accepted"
[ -e "$WORK/odd/list.dic" ] && fail "an unknown encoding wrote a list"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "hunspell pipeline: all checks passed"
