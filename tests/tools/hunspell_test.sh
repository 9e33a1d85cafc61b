#!/usr/bin/env bash
# The Hunspell pipeline of `./dev dictionary` on a small fixture dictionary:
#   hunspell_test.sh <dictool> <hunspell_list.sh> <fixture folder>
# It runs on the fixture as written (UTF-8) and on a KOI8-R copy of it, and checks the list,
# the skipped forms and the report.
set -u
TOOL=$1 PIPELINE=$2 FIXTURE=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

want_list='word
ёлка
ёлке
ёлкы
Дом
книга
книге
книгы
неёлка
неёлке
неёлкы'

# pipeline <name> <dic> <aff> <want skipped line> <want skipped forms>
pipeline() {
  local name=$1 dic=$2 aff=$3 want_skipped=$4 want_forms=$5 report
  report=$("$PIPELINE" "$TOOL" "$dic" "$aff" "$WORK/$name/list.dic") || fail "$name: exited $?"
  echo "$report"
  [ "$("$TOOL" dump "$WORK/$name/list.dic")" = "$want_list" ] ||
    fail "$name: list: $("$TOOL" dump "$WORK/$name/list.dic")"
  "$TOOL" verify "$WORK/$name/list.dic" >/dev/null || fail "$name: the list is not sound"
  echo "$report" | grep -qx "skipped: $want_skipped, listed in $WORK/$name/list.dic.skipped.txt" ||
    fail "$name: skipped line"
  echo "$report" | grep -qx "$WORK/$name/list.dic: 11 words" || fail "$name: word count"
  [ "$(cut -d: -f2- "$WORK/$name/list.dic.skipped.txt")" = "$want_forms" ] ||
    fail "$name: skipped forms: $(cat "$WORK/$name/list.dic.skipped.txt")"
}

pipeline utf8 "$FIXTURE/xx_XX.dic" "$FIXTURE/xx_XX.aff" \
  "2 forms (1 longer than 24 bytes, 1 outside code page 1251, 0 invalid text)" \
  " character outside code page 1251: café
 word longer than 24 bytes (30): сверхдлинноеслововрусскомязыке"

# KOI8-R has no é: the copy leaves that word out.
mkdir -p "$WORK/koi8"
grep -v café "$FIXTURE/xx_XX.dic" | sed '1s/.*/5/' | iconv -f utf-8 -t koi8-r >"$WORK/koi8/xx.dic"
sed 's/^SET UTF-8/SET KOI8-R/' "$FIXTURE/xx_XX.aff" | iconv -f utf-8 -t koi8-r >"$WORK/koi8/xx.aff"
pipeline koi8 "$WORK/koi8/xx.dic" "$WORK/koi8/xx.aff" \
  "1 forms (1 longer than 24 bytes, 0 outside code page 1251, 0 invalid text)" \
  " word longer than 24 bytes (30): сверхдлинноеслововрусскомязыке"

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
