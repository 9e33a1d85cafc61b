#!/usr/bin/env bash
# End-to-end checks of the word-list tool: dictool_test.sh <dictool> [<runner>]
# The runner (the Wine loader wrapper for the Windows build) starts the tool when given.
set -u
# shellcheck source=tests/tools/tool_runner.sh
. "$(dirname "${BASH_SOURCE[0]}")/tool_runner.sh"
TOOL=$1
RUNNER=${2:-}
WORK=$(mktemp -d)
trap 'chattr -i "$WORK"/* 2>/dev/null; rm -rf "$WORK"' EXIT
cd "$WORK"

build() { local list=$1; shift; printf "$@" | tool build "$list"; }
expect_dump() {
  local list=$1 want=$2 got
  got=$(tool dump "$list") || fail "dump $list exited $?"
  [ "$got" = "$want" ] || fail "dump $list: got [$got], want [$want]"
}
expect_hex() {
  local list=$1 want=$2 got
  got=$(od -An -v -tx1 "$list" | tr -d ' \n')
  [ "$got" = "$want" ] || fail "bytes of $list: got $got, want $want"
}
zeros() { printf '00%.0s' $(seq "$1"); }

# Round trip, CRs and blank lines: records are length, word, zero padding.
build a.dic 'b\r\na\n\n\r\nb\nc' || fail "build a.dic exited $?"
expect_dump a.dic $'a\nb\nc'
expect_hex a.dic "0161$(zeros 23)0162$(zeros 23)0163$(zeros 23)"

# Byte order (unsigned bytes, a prefix first, capitals before small letters, Cyrillic last)
# and duplicates dropped.
build order.dic 'яблоко\n124\naaaAA\n1234\nAaaAA\nZ\n124\nЯблоко\n' || fail "build order.dic"
expect_dump order.dic $'1234\n124\nAaaAA\nZ\naaaAA\nЯблоко\nяблоко'

# Cyrillic is stored in code page 1251, one byte a letter: 24 letters fit, 48 bytes of UTF-8.
build cyr.dic 'Ёжик\n' || fail "build cyr.dic"
expect_hex cyr.dic "04a8e6e8ea$(zeros 20)"
long24=$(printf 'ж%.0s' $(seq 24))
build cyr24.dic "$long24\n" || fail "a 24-letter Cyrillic word was refused"
expect_dump cyr24.dic "$long24"

# Faulty lines: each reported with its number, nothing written, the exit code non-zero.
bad_input='ok\n\n123456789012345678901234\n1234567890123456789012345\n%s\nä\n中\n\xff\n\xd0\n%s\n'
for target in new.dic a.dic; do
  before=$(od -An -tx1 a.dic)
  printf "$bad_input" "$(printf 'ж%.0s' $(seq 25))" "😀" | tool build "$target"
  rc=${PIPESTATUS[1]}
  [ "$rc" -ne 0 ] || fail "faulty input into $target exited 0"
  for n in 4 5 6 7 8 9 10; do
    grep -q "^dictool: <stdin>:$n: " stderr || fail "line $n not reported: $(cat stderr)"
  done
  for n in 1 3; do
    grep -q "<stdin>:$n:" stderr && fail "good line $n reported: $(cat stderr)"
  done
  grep -q 'longer than 24' stderr || fail "no length reason: $(cat stderr)"
  grep -q 'code page 1251' stderr || fail "no code page reason: $(cat stderr)"
  grep -q 'invalid UTF-8' stderr || fail "no UTF-8 reason: $(cat stderr)"
  [ "$(od -An -tx1 a.dic)" = "$before" ] || fail "a.dic changed by a refused build"
done
[ -e new.dic ] && fail "a refused build created new.dic"

# A new build replaces an existing list; no temporary file stays behind.
build a.dic 'x\n' || fail "rebuild a.dic: $(cat stderr)"
expect_dump a.dic x
leftover=$(ls | grep -v -x -e a.dic -e order.dic -e cyr.dic -e cyr24.dic -e stderr -e Verbarium.lock)
[ -z "$leftover" ] || fail "files left behind: $leftover"

# A writer killed mid-build leaves its temporary file; the next build in the folder removes it,
# and leaves alone what only looks like one.
printf 'stale' >'~vb1f2e-3.tmp'
printf 'mine' >'~vbnot-mine.tmp'
build other.dic 'y\n' || fail "build other.dic: $(cat stderr)"
[ -e '~vb1f2e-3.tmp' ] && fail "a dead writer's temporary file stayed"
[ -e '~vbnot-mine.tmp' ] || fail "a file that is not a temporary file was removed"
rm -f '~vbnot-mine.tmp' other.dic

# An incomplete last record makes a file that is no list to read: one line, nothing dumped.
printf '\003abc' >>a.dic
[ -z "$(tool dump a.dic)" ] || fail "dump of a list with an incomplete record printed words"
[ "$(cat stderr)" = 'dictool: a.dic: not a word list (size 29 bytes is not a multiple of 25)' ] ||
  fail "incomplete record: $(cat stderr)"

# The main word list of the self-check: the numbers 1 to 10000.
seq 1 10000 | tool build main.dic || fail "build main.dic"
size=$(stat -c %s main.dic)
[ "$size" -eq 250000 ] || fail "main.dic has $size bytes"
dump=$(tool dump main.dic)
[ "$(echo "$dump" | head -1)" = 1 ] || fail "first word $(echo "$dump" | head -1)"
[ "$(echo "$dump" | tail -1)" = 9999 ] || fail "last word $(echo "$dump" | tail -1)"
[ "$(echo "$dump" | sed -n 2p)" = 10 ] || fail "second word $(echo "$dump" | sed -n 2p)"
[ "$(echo "$dump" | sort -u | wc -l)" -eq 10000 ] || fail "main.dic lost numbers"
[ "$(echo "$dump" | LC_ALL=C sort -c 2>&1)" = "" ] || fail "main.dic is not in byte order"

# Input in another encoding, from a file; faulty lines skipped, counted and listed.
printf '\xcb\xcf\xd4\n\xa3\xd6\n%s\n\xcb\xcf\xd4\n' "$(printf 'ж%.0s' $(seq 25) | iconv -f utf-8 -t koi8-r)" >koi8.txt
tool build --encoding KOI8-R koi8.dic koi8.txt
[ $? -eq 3 ] || fail "a faulty KOI8-R input did not exit 3"
grep -q '^dictool: koi8.txt:3: word longer than 24' stderr || fail "KOI8-R long line: $(cat stderr)"
tool build --encoding KOI8-R --skipped skipped.txt koi8.dic koi8.txt || fail "skipping build: $(cat stderr)"
grep -q '1 lines skipped: 1 longer than 24 bytes, 0 outside code page 1251, 0 invalid text, 0 with white space or a control character inside' stderr ||
  fail "skipped summary: $(cat stderr)"
expect_dump koi8.dic $'ёж\nкот'
[ "$(cut -d: -f1,2 skipped.txt)" = "3: word longer than 24 bytes (25)" ] || fail "skipped.txt: $(cat skipped.txt)"
tool build --encoding ebcdic x.dic koi8.txt
[ $? -eq 2 ] || fail "an unknown encoding did not exit 2"
rm -f skipped.txt x.dic

# Progress: on a terminal only, and only for a large input.
seq 1 200000 >big.txt
tool build big.dic big.txt || fail "build big.dic: $(cat stderr)"
[ -s stderr ] && fail "progress shown without a terminal: $(cat stderr)"
if [ -z "$RUNNER" ] && command -v script >/dev/null; then
  script -qec "$TOOL build big.dic big.txt" /dev/null >terminal.txt </dev/null ||
    fail "build on a terminal: $(cat terminal.txt)"
  grep -q 'reading big.txt, line 131072' terminal.txt || fail "no progress on a terminal"
  grep -q 'big.dic: 200000 words written' terminal.txt || fail "no summary on a terminal"
fi
rm -f big.txt big.dic terminal.txt

# verify: sound lists pass; each fault is named with its record; nothing is written.
# record WORD [LENGTH [PAD]]: one 25-byte record (ASCII words).
record() {
  local word=$1 len=${2:-${#1}} pad=${3:-'\0'} i
  printf "\\$(printf %03o "$len")%s" "$word"
  for ((i = ${#word}; i < 24; i++)); do printf "$pad"; done
}
rm -f a.dic order.dic cyr.dic cyr24.dic koi8.dic koi8.txt
build good.dic 'b\na\n'
{ record b; record a; record a; record xxxxxxxxxxxxxxxxxxxxxxxx 30; record c 1 y; printf '\007xy'; } >bad.dic
before=$(md5sum bad.dic)
out=$(tool verify good.dic bad.dic); rc=$?
[ $rc -eq 1 ] || fail "verify of a faulty list exited $rc"
want='good.dic: 2 records, sound
bad.dic: record 2: "a" sorts before record 1 "b"
bad.dic: record 3: duplicate of record 2 "a"
bad.dic: record 4: length byte 30 is over 24
bad.dic: record 5: byte 3 after the word is not zero
bad.dic: record 5: "c" sorts before record 4 "xxxxxxxxxxxxxxxxxxxxxxxx"
bad.dic: incomplete last record: 3 bytes after record 5
bad.dic: 5 records, 6 problems'
[ "$out" = "$want" ] || fail "verify report: got [$out], want [$want]"
[ "$(md5sum bad.dic)" = "$before" ] || fail "verify changed bad.dic"
out=$(tool verify good.dic) || fail "verify of a sound list exited $?"
tool verify good.dic missing.dic >/dev/null
[ $? -eq 3 ] || fail "verify of a missing list did not exit 3"
grep -q '^dictool: missing.dic: File not found$' stderr || fail "verify missing: $(cat stderr)"
rm -f bad.dic good.dic

# add, remove, merge: the store's answers, one line a word.
expect_out() {  # expect_out <want rc> <want output> <command...>
  local rc=$1 want=$2 got; shift 2
  got=$(tool "$@"); local actual=$?
  [ "$actual" -eq "$rc" ] || fail "$* exited $actual, want $rc: $(cat stderr)"
  [ "$got" = "$want" ] || fail "$*: got [$got], want [$want]"
}
expect_out 0 $'кот: added\nApple: added\nкот: already in the list' add cust.dic кот Apple кот
expect_dump cust.dic $'Apple\nкот'
expect_out 3 '' add cust.dic ok "$(printf 'ж%.0s' $(seq 25))"
grep -q "longer than 24 bytes" stderr || fail "long word: $(cat stderr)"
expect_out 3 '' add cust.dic 中
grep -q "outside code page 1251" stderr || fail "foreign word: $(cat stderr)"
expect_dump cust.dic $'Apple\nкот'  # a refused word adds none of the others
expect_out 1 $'apple: not in the list\nКот: not in the list' remove cust.dic apple Кот
expect_out 0 'apple: removed' remove --ignore-case cust.dic apple
expect_dump cust.dic 'кот'
expect_out 0 'кот: removed' remove cust.dic кот
[ -e cust.dic ] && fail "a list without words was not deleted"
build main.dic 'b\nd\n'
build src.dic 'a\nd\ne\n'
# merge keeps its source unless told to delete it, as GlueDictionaries does.
expect_out 0 'src.dic: merged into main.dic; src.dic kept (--remove-source deletes it)' \
  merge main.dic src.dic
expect_dump main.dic $'a\nb\nd\ne'
expect_dump src.dic $'a\nd\ne'
build src.dic 'c\nd\n'
expect_out 0 'src.dic: merged into main.dic and deleted' merge --remove-source main.dic src.dic
expect_dump main.dic $'a\nb\nc\nd\ne'
[ -e src.dic ] && fail "merge --remove-source left its source"
expect_out 1 '' merge main.dic src.dic
grep -qx 'dictool: src.dic: File not found; nothing merged' stderr || fail "merge missing: $(cat stderr)"
expect_out 1 '' merge --remove-source main.dic src.dic
grep -qx 'dictool: src.dic: File not found; nothing merged' stderr || fail "merge missing: $(cat stderr)"
expect_out 1 '' merge main.dic ./main.dic
grep -qx 'dictool: ./main.dic: the same file as main.dic; nothing merged' stderr ||
  fail "merge itself: $(cat stderr)"
expect_dump main.dic $'a\nb\nc\nd\ne'

# The folder's lock file, which the changes made, is no list to any command, however its name is
# spelt; it stays as it was.
[ -e Verbarium.lock ] || fail "the changes made no lock file"
for args in "build Verbarium.lock" "dump Verbarium.lock" "verify main.dic verbarium.LOCK" \
            "add ./Verbarium.lock w" "remove VERBARIUM.LOCK w" "merge main.dic Verbarium.lock" \
            "merge Verbarium.lock main.dic" "check -m Verbarium.lock" \
            "suggest -m main.dic -c Verbarium.lock word"; do
  printf 'w\n' | tool $args >/dev/null
  [ $? -eq 3 ] || fail "'$args' did not exit 3"
  grep -q "lock file, not a word list" stderr || fail "'$args': $(cat stderr)"
done
[ -e Verbarium.lock ] && [ ! -s Verbarium.lock ] || fail "the lock file was changed"
[ -e verbarium.LOCK ] || [ -e VERBARIUM.LOCK ] && fail "a command wrote a lock file as a list"
expect_dump main.dic $'a\nb\nc\nd\ne'

# check finds words as the object's check of a whole text does: as CheckSpelling, and also a
# hyphenated word through its parts, a word in capitals in small letters, digits always.
build ru.dic 'кот\nкошка\nкто-то\nпёс\nёж\nМосква\nword\n1234\n1235\nчто\nто\n'
build my.dic 'Verbarium\n'
printf 'Кот и кошка.\nКто-то видел ЁЖ, Ёж и ёж\n Москва москва 1234 1236 Word WORD Verbarium\n' >text.txt
expect_out 1 'text.txt:1:5: и
text.txt:2:8: видел
text.txt:2:18: Ёж
text.txt:2:21: и
text.txt:3:9: москва
text.txt:3:36: Verbarium' check -m ru.dic text.txt
expect_out 1 'text.txt:1:5: и
text.txt:2:8: видел
text.txt:2:18: Ёж
text.txt:2:21: и
text.txt:3:9: москва' check -m ru.dic -c missing.dic -c my.dic text.txt
expect_out 1 '<stdin>:1:15: кот-пёсик
<stdin>:1:25: КОТЫ
<stdin>:1:30: café
<stdin>:2:2: коткоткоткоткоткоткоткоткот' check -m ru.dic <<<'что-то ЧТО-ТО кот-пёсик КОТЫ café МОСКВА 2026-1
😀коткоткоткоткоткоткоткоткот'
expect_out 1 '<stdin>:1:1: wird: word' check -m ru.dic --suggest <<<'wird word'
expect_out 0 '' check -m ru.dic --ignore-case - <<<'WORD word'
expect_out 1 '<stdin>:1:1: котт: кот' check --suggest -c my.dic -m ru.dic <<<'котт'
VERBARIUM_MAIN=ru.dic VERBARIUM_CUSTOM=my.dic expect_out 0 '' check <<<'Verbarium кот'
expect_out 0 $'1234\n1235' suggest -m ru.dic 1236
expect_out 0 $'1234\n1235' suggest --positional -m ru.dic 1236
expect_out 0 'кот' suggest -m ru.dic котт
expect_out 1 '' suggest -m ru.dic xyzzy
expect_out 1 '' suggest --positional -m ru.dic xyzzy
# Ranked: by likeness (one edit before two), in the query's casing, at most -n; the positional
# text ranks nothing.
build ranked.dic 'корова\nкарта\nковер\nкоровы\nворона\nкорма\n'
expect_out 0 $'корова\nкарта\nкоровы' suggest -m ranked.dic карова
expect_out 0 $'Корова\nКарта\nКоровы' suggest -m ranked.dic Карова
expect_out 0 $'КОРОВА\nКАРТА\nКОРОВЫ' suggest -m ranked.dic КАРОВА
expect_out 0 $'корова\nкорма\nкоровы\nкарта' suggest -m ranked.dic корва
expect_out 0 'корова' suggest -n 1 -m ranked.dic корва
expect_out 0 'корма' suggest --positional -m ranked.dic корва
expect_out 1 '<stdin>:1:1: корва: корова, корма, коровы, карта' check -m ranked.dic --suggest <<<'корва'
expect_out 1 '<stdin>:1:1: корва: корова' check -m ranked.dic --suggest -n 1 <<<'корва'
for args in "-n 0" "-n x" "-n 1001" "-n -1" "-n 2 --positional"; do
  tool suggest $args -m ranked.dic карова >/dev/null
  [ $? -eq 2 ] || fail "'suggest $args' did not exit 2"
done
rm -f ranked.dic
# A stored word with '?' in place of a letter outside code page 1251 ("caf?", what the object
# stores for "café") is never offered, as the second class's Suggest offers none; the word is
# still reported.
build marks.dic 'caf?\ncafe\ncaff\nc?fe\n'
expect_out 0 $'cafe\ncaff' suggest -m marks.dic café
expect_out 0 $'cafe\ncaff' suggest -m marks.dic cafe
expect_out 1 '<stdin>:1:1: café: cafe, caff' check -m marks.dic --suggest <<<'café cafe'
rm -f marks.dic
expect_out 3 '' check -m missing.dic text.txt
grep -q '^dictool: missing.dic: File not found' stderr || fail "missing main: $(cat stderr)"
# A byte that is not UTF-8 is told with its place; the rest of the text is still checked.
printf 'кот\nпёс \xffкошка видел\n\xd0\n' >bad.txt
expect_out 3 'bad.txt:2:12: видел' check -m ru.dic bad.txt
[ "$(cat stderr)" = $'dictool: bad.txt:2:5: invalid UTF-8\ndictool: bad.txt:3:1: invalid UTF-8' ] ||
  fail "bad text: $(cat stderr)"
rm -f ru.dic my.dic text.txt bad.txt main.dic

# The main word list of the self-check: the numbers 1 to 10000.
seq 1 10000 | tool build main.dic || fail "build main.dic"
size=$(stat -c %s main.dic)
[ "$size" -eq 250000 ] || fail "main.dic has $size bytes"
dump=$(tool dump main.dic)
[ "$(echo "$dump" | head -1)" = 1 ] || fail "first word $(echo "$dump" | head -1)"
[ "$(echo "$dump" | tail -1)" = 9999 ] || fail "last word $(echo "$dump" | tail -1)"
[ "$(echo "$dump" | sed -n 2p)" = 10 ] || fail "second word $(echo "$dump" | sed -n 2p)"
[ "$(echo "$dump" | sort -u | wc -l)" -eq 10000 ] || fail "main.dic lost numbers"
[ "$(echo "$dump" | LC_ALL=C sort -c 2>&1)" = "" ] || fail "main.dic is not in byte order"
want=$(printf '%s\n' 1034 1134 1204 1214 1224 123 1230 1231 1232 1233 1235 1236 1237 1238 1239 \
  1244 1254 1264 1274 1284 1294 1334 1434 1534 1634 1734 1834 1934 2234 3234 4234 5234 6234 \
  7234 8234 9234)
expect_out 0 "$want" suggest --positional -m main.dic 1234

# Usage, help and missing lists.
tool dump missing.dic >/dev/null && fail "dump of a missing list exited 0"
grep -q '^dictool: missing.dic: File not found$' stderr || fail "missing list: $(cat stderr)"
for args in "frobnicate x.dic" "" "dump" "dump a b" "add x.dic" "build --bogus x.dic" \
            "check" "merge a" "suggest -m main.dic" "check -m"; do
  tool $args </dev/null >/dev/null
  [ $? -eq 2 ] || fail "'$args' did not exit 2"
done
for command in build dump verify add remove merge check suggest; do
  out=$(tool "$command" --help) || fail "$command --help exited $?"
  echo "$out" | head -1 | grep -q "^usage: dictool $command" || fail "$command --help: $out"
  echo "$out" | grep -q '^Exit codes:' || fail "$command --help tells no exit codes"
  [ "$(tool help "$command")" = "$out" ] || fail "help $command differs from $command --help"
done
tool --help | grep -q '^  suggest ' || fail "--help lists no commands"

# A list that may be read but not written (without write permission, or, for a user whom that
# does not stop, immutable): checked, suggested from, dumped and verified as any other; every
# change refused, and it keeps its words.
build ro.dic 'кот\nкошка\n1234\n'
build rw.dic 'пёс\n'
chmod a-w ro.dic
if ( : >>ro.dic ) 2>/dev/null && ! { chattr +i ro.dic 2>/dev/null && ! ( : >>ro.dic ) 2>/dev/null; }; then
  echo "note: this user can write a read-only file here; read-only lists not checked"
else
  expect_out 0 '' check -m ro.dic <<<'кот кошка 1234'
  expect_out 1 '<stdin>:1:5: котт: кот' check -m rw.dic -c ro.dic --suggest <<<'пёс котт'
  expect_out 0 'кот' suggest -m ro.dic котт
  expect_out 0 '1234' suggest --positional -m ro.dic 1235
  expect_dump ro.dic $'1234\nкот\nкошка'
  tool verify ro.dic >/dev/null || fail "verify of a read-only list exited $?: $(cat stderr)"
  for args in "add ro.dic пёс" "add ro.dic кот" "merge ro.dic rw.dic"; do
    tool $args >/dev/null
    [ $? -eq 3 ] || fail "'$args' on a read-only list did not exit 3"
    grep -q "File access denied" stderr || fail "'$args': $(cat stderr)"
  done
  for args in "remove ro.dic кот" "merge --remove-source rw.dic ro.dic"; do
    tool $args >/dev/null && fail "'$args' on a read-only list succeeded"
  done
  expect_dump ro.dic $'1234\nкот\nкошка'
  expect_dump rw.dic 'пёс'
  # A source that stays is only read: a read-only one merges.
  expect_out 0 'ro.dic: merged into rw.dic; ro.dic kept (--remove-source deletes it)' \
    merge rw.dic ro.dic
  expect_dump rw.dic $'1234\nкот\nкошка\nпёс'
  expect_dump ro.dic $'1234\nкот\nкошка'
  chattr -i ro.dic 2>/dev/null
fi

# A file that is not a sound list is never changed, nor deleted as a merged source: each
# refusal exits 3 (1 for a missing source), says why in one line on standard error only, and
# leaves every file of the folder byte for byte as it was.
mkdir fixtures
(
  cd fixtures || exit 1
  printf 'Заметки на полях.\nКупить молоко, хлеб.\n' >notes.txt
  { record a; record b; printf '\002xy'; } >tail.dic
  { record a; record bcd 30 x; } >long.dic
  { record a; record b 1 y; } >pad.dic
  { record b; record a; } >order.dic
  { record a; record a; } >dup.dic
  { record a; record c; } >good.dic
  { record b; record d; } >src.dic
  : >empty.dic
  printf 'a c\n' >letter.txt
  # A dictionary of another program under a list's name, cut to whole records.
  { echo 146270; for w in кот кошка пёс молоко хлеб вода; do echo "$w/ABC"; done; } | head -c 75 >ru_RU.dic
)
# refused <rc> <stderr pattern> <command...>: runs in a fresh copy of the fixtures.
refused() {
  local rc=$1 pattern=$2 got actual f
  shift 2
  rm -rf case && cp -r fixtures case
  got=$(cd case && tool "$@" </dev/null)
  actual=$?
  [ "$actual" -eq "$rc" ] || fail "$* exited $actual, want $rc: $(cat stderr)"
  [ -z "$got" ] || fail "$*: wrote [$got] to standard output"
  [ "$(wc -l <stderr)" -eq 1 ] || fail "$*: not one line: $(cat stderr)"
  grep -qE "$pattern" stderr || fail "$*: [$(cat stderr)] does not match [$pattern]"
  for f in fixtures/*; do
    cmp -s "$f" "case/${f#fixtures/}" || fail "$*: changed ${f#fixtures/}"
  done
  f=$(cd case && ls | grep -v -x -e Verbarium.lock | tr '\n' ' ')
  [ "$f" = "$(ls fixtures | tr '\n' ' ')" ] || fail "$*: the folder now holds [$f]"
}
unsound='not a sound word list \(.*\), left as it is; .dictool verify. tells its problems, --force'
while IFS='|' read -r rc pattern args; do
  read -r -a words <<<"$args"
  refused "$rc" "$pattern" "${words[@]}"
done <<TABLE
3|^dictool: notes.txt: $unsound|add notes.txt слово
3|^dictool: notes.txt: $unsound|remove notes.txt Купить
3|^dictool: notes.txt: $unsound|merge good.dic notes.txt
3|^dictool: notes.txt: $unsound|merge notes.txt src.dic
3|^dictool: notes.txt: $unsound|build notes.txt good.dic
3|^dictool: tail.dic: not a sound word list \(incomplete last record: 3 bytes after record 2\)|add tail.dic b
3|^dictool: long.dic: not a sound word list \(record 2: length byte 30 is over 24\)|add long.dic b
3|^dictool: pad.dic: not a sound word list \(record 2: byte 3 after the word is not zero\)|remove pad.dic a
3|^dictool: order.dic: not a sound word list \(record 2: "a" sorts before record 1 "b"\)|add order.dic c
3|^dictool: dup.dic: not a sound word list \(record 2: duplicate of record 1 "a"\)|merge good.dic dup.dic
3|^dictool: tail.dic: $unsound|merge tail.dic src.dic
3|^dictool: missing.dic: File not found; nothing removed$|remove missing.dic a
1|^dictool: missing.dic: File not found; nothing merged$|merge good.dic missing.dic
3|^dictool: good.dic: not written: <stdin> holds no word \(--empty writes an empty list\)$|build good.dic
3|^dictool: good.dic: not written: empty.dic holds no word|build good.dic empty.dic
3|^dictool: long.dic: $unsound|build long.dic src.dic
TABLE
# A file that cannot be a list, given to a command that reads lists, ends it in one line: as
# the main list, as a custom one (also behind a missing one, which alone is a warning), from
# the environment; only its size and a few records are looked at.
notes_size=$(wc -c <fixtures/notes.txt)
nal='not a word list'
while IFS='|' read -r rc pattern args; do
  read -r -a words <<<"$args"
  refused "$rc" "$pattern" "${words[@]}"
done <<TABLE
3|^dictool: notes.txt: $nal \(size $notes_size bytes is not a multiple of 25\)$|check -m notes.txt letter.txt
3|^dictool: notes.txt: $nal \(size $notes_size bytes|check -m good.dic -c notes.txt letter.txt
3|^dictool: notes.txt: $nal \(size $notes_size bytes|check -m good.dic -c missing.dic -c notes.txt letter.txt
3|^dictool: notes.txt: $nal \(size $notes_size bytes|check -m good.dic -c notes.txt --suggest letter.txt
3|^dictool: notes.txt: $nal \(size $notes_size bytes|suggest -m notes.txt b
3|^dictool: notes.txt: $nal \(size $notes_size bytes|suggest -m good.dic -c notes.txt b
3|^dictool: notes.txt: $nal \(size $notes_size bytes|dump notes.txt
3|^dictool: ru_RU.dic: $nal \(record 1: length byte 49 is over 24\)$|check -m ru_RU.dic letter.txt
3|^dictool: tail.dic: $nal \(size 53 bytes is not a multiple of 25\)$|check -m tail.dic letter.txt
3|^dictool: long.dic: $nal \(record 2: length byte 30 is over 24\)$|dump long.dic
3|^dictool: order.dic: $nal \(record 2 does not sort after record 1\)$|check -m good.dic -c order.dic letter.txt
TABLE
while IFS='|' read -r main custom args; do
  read -r -a words <<<"$args"
  VERBARIUM_MAIN=$main VERBARIUM_CUSTOM=$custom refused 3 "^dictool: notes.txt: $nal \\(size" "${words[@]}"
done <<'TABLE'
notes.txt||check letter.txt
good.dic|notes.txt|check letter.txt
notes.txt||suggest b
good.dic|notes.txt|suggest b
TABLE
# The bytes after a word are not looked at (readers ignore them): such a list is checked.
(cd fixtures && expect_out 1 'letter.txt:1:3: c' check -m pad.dic letter.txt)
[ -s stderr ] && fail "pad.dic: $(cat stderr)"
# A word stored twice is in order (adding a word too long for a record twice leaves such a
# list): it is read; only `verify` and the changes call it unsound.
(cd fixtures && expect_out 0 'a' suggest -m dup.dic b)
[ -s stderr ] && fail "dup.dic: $(cat stderr)"

# Words that cannot be words: refused before anything is written.
for word in '' ' ' 'а б' $'a\tb'; do
  refused 3 "^dictool: '$word': (no word|white space \\(U\\+00(20|09)\\) inside the word)$" \
    add good.dic b "$word"
done
# Told to, the store's rewrite repairs a damaged list; an empty input writes an empty list.
cp -r fixtures forced
cd forced || exit 1
expect_out 0 'c: added' add --force tail.dic c
expect_dump tail.dic $'a\nb\nc'
tool verify tail.dic >/dev/null || fail "a forced add left tail.dic unsound: $(tool verify tail.dic)"
expect_out 0 'a: removed' remove --force long.dic a
expect_dump long.dic 'bcdxxxxxxxxxxxxxxxxxxxxx'
expect_out 0 'order.dic: merged into good.dic and deleted' merge --force --remove-source good.dic order.dic
expect_dump good.dic $'a\nb\nc'
tool build --empty good.dic </dev/null || fail "build --empty exited $?: $(cat stderr)"
[ -e good.dic ] && [ ! -s good.dic ] || fail "build --empty did not write an empty list"
printf 'b\n' | tool build --force notes.txt || fail "build --force exited $?: $(cat stderr)"
expect_dump notes.txt 'b'
cd "$WORK" || exit 1
rm -rf forced case

# Words are trimmed of the white space around them; white space or a control character inside
# is an error with its line (build) or its argument (add). A byte-order mark counts at the
# start of the input only; a line of white space is blank. Line N of the input is row N.
rows=() texts=() wants=()
while IFS='|' read -r line want; do
  rows+=("$line")
  texts+=("$(printf "$line")")
  wants+=("$want")
done <<'TABLE'
\xef\xbb\xbfкот|word
мама |word
\tдом\r|word
 \t |blank
\xc2\xa0слово\xe2\x80\x83|word
папа\t12|white space (U+0009) inside the word
а б|white space (U+0020) inside the word
ко\xc2\xa0т|white space (U+00A0) inside the word
x\x07y|control character U+0007 in the word
сло\xe2\x80\x8bво|control character U+200B in the word
x\xef\xbb\xbfy|control character U+FEFF in the word
TABLE
printf '%s\n' "${texts[@]}" >words.txt
want_errors=
for i in "${!rows[@]}"; do
  case "${wants[i]}" in word | blank) ;; *) want_errors+="dictool: words.txt:$((i + 1)): ${wants[i]}"$'\n' ;; esac
done
expect_out 3 '' build w.dic words.txt
[ "$(grep -v 'not written' stderr)" = "${want_errors%$'\n'}" ] || fail "faulty words: $(cat stderr)"
tool build --skipped skipped.txt w.dic words.txt || fail "build --skipped exited $?: $(cat stderr)"
expect_dump w.dic $'дом\nкот\nмама\nслово'
good=()
for i in "${!rows[@]}"; do
  case "${wants[i]}" in
    word) [ "$i" -gt 0 ] && good+=("${texts[i]}") ;;  # the mark only starts an input
    blank) ;;
    *)
      expect_out 3 '' add w.dic "${texts[i]}"
      grep -qxF "dictool: '${texts[i]}': ${wants[i]}" stderr || fail "add of [${rows[i]}]: $(cat stderr)" ;;
  esac
done
expect_out 0 $'мама: already in the list\nдом: already in the list\nслово: already in the list' \
  add w.dic "${good[@]}"
expect_dump w.dic $'дом\nкот\nмама\nслово'
rm -f w.dic words.txt skipped.txt
# A file with a zero byte is no text: one line, not one a line; other faults: the first ten.
printf 'a\nb\0c\n' >bin.dat
expect_out 3 '' build w.dic bin.dat
[ "$(cat stderr)" = 'dictool: bin.dat: not text (a zero byte on line 2); w.dic not written' ] ||
  fail "binary input: $(cat stderr)"
# A UTF-8 text with faulty lines (the Cyrillic lines keep it UTF-8): the first ten, their count.
{ for i in $(seq 30); do printf 'caf\xe9\nкот\n'; done; } >latin1.txt
expect_out 3 '' build w.dic latin1.txt
[ "$(grep -c '^dictool: latin1.txt:[0-9]*: invalid UTF-8$' stderr)" -eq 10 ] ||
  fail "faulty lines named: $(cat stderr)"
grep -qx 'dictool: latin1.txt: ... and 20 more faulty lines' stderr || fail "count: $(cat stderr)"
grep -q 'w.dic: not written (30 faulty lines; .*--encoding NAME' stderr || fail "hint: $(cat stderr)"
# A text of a single-byte code page is told in one line, with the encoding it looks like.
for i in $(seq 30); do printf 'caf\xe9\n'; done >latin1.txt
expect_out 3 '' build w.dic latin1.txt
[ "$(cat stderr)" = 'dictool: latin1.txt: not UTF-8: looks like cp1252; give --encoding cp1252; w.dic not written' ] ||
  fail "latin1 input: $(cat stderr)"
[ -e w.dic ] && fail "a refused build wrote w.dic"
rm -f bin.dat latin1.txt

# Nothing reads a folder, a device or a FIFO as a list or as a text: one line, exit 3, at once.
mkdir folder
mkfifo fifo 2>/dev/null || echo "note: no FIFO here; that case is not checked"
build ru.dic 'кот\n'
for path in folder /dev/zero fifo; do
  [ -e "$path" ] || continue
  commands=("verify $path" "check -m ru.dic $path" "build w.dic $path")
  [ "$path" = folder ] && commands+=("dump $path" "check -m $path" "suggest -m $path кот"
                                     "add $path кот" "merge ru.dic $path")
  for args in "${commands[@]}"; do
    out=$(timeout 20 $RUNNER "$TOOL" $args 2>"$WORK/stderr" </dev/null)
    rc=$?
    sed -i 's/\r$//' "$WORK/stderr"
    [ $rc -eq 3 ] || fail "'$args' exited $rc"
    [ -z "$out" ] && [ "$(wc -l <stderr)" -eq 1 ] || fail "'$args': [$out] [$(cat stderr)]"
    grep -q "^dictool: .*: File access denied (read-only, another's, or not a regular file)$" stderr ||
      fail "'$args': $(cat stderr)"
  done
done
[ -e w.dic ] && fail "a build from a folder, device or FIFO wrote w.dic"
expect_dump ru.dic 'кот'
rmdir folder
rm -f fifo

# verify - reads standard input; a custom list that is missing is a warning; the options that
# check cannot take are named as such, with a main list in the environment or without one.
expect_out 0 '<stdin>: 1 records, sound' verify - <ru.dic
printf 'кот котт\n' >t.txt
expect_out 1 't.txt:1:5: котт' check -m ru.dic -c nosuch.dic t.txt
grep -qx 'dictool: nosuch.dic: File not found; checked without it' stderr || fail "-c: $(cat stderr)"
expect_out 0 '' check -m ru.dic -c ru.dic -c nosuch.dic <<<'кот'  # not needed for the answer
[ "$(cat stderr)" = 'dictool: nosuch.dic: File not found; checked without it' ] ||
  fail "-c not needed: $(cat stderr)"
expect_out 0 'кот' suggest -m ru.dic -c nosuch.dic котт
grep -qx 'dictool: nosuch.dic: File not found; checked without it' stderr || fail "suggest -c: $(cat stderr)"
expect_out 3 '' check -m nosuch/ru.dic t.txt
grep -qx 'dictool: nosuch/ru.dic: Path not found (a folder of it is missing, or the name is not valid)' \
  stderr || fail "missing folder: $(cat stderr)"
expect_out 3 '' check -m nosuch.dic </dev/null  # a text without a word opens no list otherwise
grep -qx 'dictool: nosuch.dic: File not found' stderr || fail "missing main, no word: $(cat stderr)"
while IFS='|' read -r main args want; do
  read -r -a words <<<"$args"
  VERBARIUM_MAIN=$main tool "${words[@]}" >/dev/null
  rc=$?
  [ $rc -eq 2 ] || fail "'$args' (VERBARIUM_MAIN=$main) exited $rc"
  grep -qxF "dictool check: $want" stderr || fail "'$args' (VERBARIUM_MAIN=$main): $(cat stderr)"
done <<'TABLE'
|check -x t.txt|unknown option -x
ru.dic|check -x t.txt|unknown option -x
|check --main ru.dic t.txt|unknown option --main
|check -mru.dic t.txt|unknown option -mru.dic (an option and its value are two arguments: -m ru.dic)
TABLE

# check reads UTF-8 with or without a byte-order mark, and UTF-16 with one or recognised by its
# zero bytes; a text of a single-byte code page gets one line naming the encoding it looks like,
# and is read with --encoding. Columns count the characters of the text as read (a mark is none).
build ru.dic 'кот\nи\nпёс\n'
while IFS='|' read -r file charset mark option rc line; do
  { printf "$mark"; printf 'котт и пёс\nКот и псс\n' | iconv -f utf-8 -t "$charset"; } >"$file"
  read -r -a opts <<<"$option"
  got=$(tool check -m ru.dic "${opts[@]}" "$file")
  actual=$?
  [ $actual -eq "$rc" ] || fail "check $option $file ($charset) exited $actual: $(cat stderr)"
  if [ -z "$line" ]; then
    [ "$got" = "$file:1:1: котт"$'\n'"$file:2:7: псс" ] && [ ! -s stderr ] ||
      fail "check $option $file ($charset): [$got] [$(cat stderr)]"
  else
    [ -z "$got" ] && [ "$(cat stderr)" = "dictool: $file: $line" ] ||
      fail "check $option $file ($charset): [$got] [$(cat stderr)]"
  fi
  rm -f "$file"
done <<'TABLE'
u8.txt|UTF-8|||1|
u8bom.txt|UTF-8|\xef\xbb\xbf||1|
le.txt|UTF-16LE|\xff\xfe||1|
be.txt|UTF-16BE|\xfe\xff||1|
le0.txt|UTF-16LE|||1|
be0.txt|UTF-16BE|||1|
le1.txt|UTF-16LE|\xff\xfe|--encoding utf-16|1|
be1.txt|UTF-16BE||--encoding UTF-16BE|1|
cp.txt|CP1251||--encoding cp1251|1|
koi.txt|KOI8-R||--encoding koi8-r|1|
cp.txt|CP1251|||3|not UTF-8: looks like cp1251; give --encoding cp1251
koi.txt|KOI8-R|||3|not UTF-8: looks like koi8-r; give --encoding koi8-r
dos.txt|CP866|||3|not UTF-8: looks like cp866; give --encoding cp866
iso.txt|ISO-8859-5|||3|not UTF-8: looks like iso-8859-5; give --encoding iso-8859-5
TABLE
# Standard input too: on Windows a text stream would end at the first 0x1A byte (the К of "Кот").
{ printf '\xff\xfe'; printf 'котт и пёс\nКот и псс\n' | iconv -f utf-8 -t UTF-16LE; } >le.txt
expect_out 1 $'<stdin>:1:1: котт\n<stdin>:2:7: псс' check -m ru.dic - <le.txt
expect_out 1 $'<stdin>:1:1: котт\n<stdin>:2:7: псс' check -m ru.dic <<<$'котт и пёс\r\nКот и псс\r'
rm -f le.txt
tool check -m ru.dic --encoding ebcdic t.txt </dev/null
[ $? -eq 2 ] || fail "check with an unknown encoding did not exit 2"
# build reads its input the same way.
{ printf '\xff\xfe'; printf 'пёс\nкот\n' | iconv -f utf-8 -t UTF-16LE; } >w16.txt
tool build w16.dic w16.txt || fail "build from UTF-16LE: $(cat stderr)"
expect_dump w16.dic $'кот\nпёс'
printf 'ёж\r\nпёс\r\n' | iconv -f utf-8 -t UTF-16BE >w16.txt
tool build w16.dic w16.txt || fail "build from UTF-16BE without a mark: $(cat stderr)"
expect_dump w16.dic $'ёж\nпёс'
printf 'ёж\nкот\n' | iconv -f utf-8 -t CP1251 >w16.txt
expect_out 3 '' build w16.dic w16.txt
[ "$(cat stderr)" = 'dictool: w16.txt: not UTF-8: looks like cp1251; give --encoding cp1251; w16.dic not written' ] ||
  fail "build from cp1251: $(cat stderr)"
expect_dump w16.dic $'ёж\nпёс'
rm -f w16.txt w16.dic

# The marks of real texts: a stress mark, a soft hyphen, a non-breaking hyphen, the zero-width
# joiners belong to the word and are left out for the look-up; the word is told as written,
# its column in characters, its suggestions those of the word without them. A zero-width space
# separates words.
build ru.dic 'молоко\nза\nмок\nзамак\nкошка\nкто-то\nдон\n'
printf 'моло\xcc\x81ко за\xcc\x81мок ко\xc2\xadшка кто\xe2\x80\x91то\nко\xe2\x80\x8dшка\xc2\xad мо\xe2\x81\xa0локо\xcc\x81 за\xe2\x80\x8bмок\n' >marks.txt
expect_out 1 'marks.txt:1:9: за́мок: замак, за мок, мок' check -m ru.dic --suggest marks.txt
[ -s stderr ] && fail "marks: $(cat stderr)"
rm -f marks.txt

# --skip-numbers and --skip-caps leave out words with a digit and words in capitals.
printf 'НАТО и USB, 10км A4 1990 Кот кот-1 КОТ ТАСС-2\n' >t.txt
build ru.dic 'кот\nи\n'
while IFS='|' read -r flags rc want; do
  read -r -a words <<<"$flags"
  got=$(tool check -m ru.dic "${words[@]}" t.txt)
  [ $? -eq "$rc" ] || fail "check $flags did not exit $rc"
  got=$(sed 's/^t.txt:1:[0-9]*: //' <<<"$got" | tr '\n' ' ')
  [ -n "$want" ] || got=${got% }
  [ "$got" = "$want" ] || fail "check $flags: got [$got], want [$want]"
done <<'TABLE'
|1|НАТО USB 10км A4 ТАСС-2 
--skip-numbers|1|НАТО USB 
--skip-caps|1|10км 
--skip-numbers --skip-caps|0|
TABLE
rm -rf t.txt ru.dic fixtures

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "dictool: all checks passed"
