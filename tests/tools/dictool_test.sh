#!/usr/bin/env bash
# End-to-end checks of the word-list tool: dictool_test.sh <dictool> [<runner>]
# The runner (the Wine loader wrapper for the Windows build) starts the tool when given.
set -u
TOOL=$1
RUNNER=${2:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# tool <args...>: runs the tool; the Windows build writes CRLF, so CRs are dropped.
tool() { $RUNNER "$TOOL" "$@" 2>"$WORK/stderr" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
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
    grep -q "line $n:" stderr || fail "line $n not reported: $(cat stderr)"
  done
  for n in 1 3; do
    grep -q "line $n:" stderr && fail "good line $n reported: $(cat stderr)"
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
leftover=$(ls | grep -v -x -e a.dic -e order.dic -e cyr.dic -e cyr24.dic -e stderr)
[ -z "$leftover" ] || fail "files left behind: $leftover"

# A writer killed mid-build leaves its temporary file; the next build in the folder removes it,
# and leaves alone what only looks like one.
printf 'stale' >'~vb1f2e-3.tmp'
printf 'mine' >'~vbnot-mine.tmp'
build other.dic 'y\n' || fail "build other.dic: $(cat stderr)"
[ -e '~vb1f2e-3.tmp' ] && fail "a dead writer's temporary file stayed"
[ -e '~vbnot-mine.tmp' ] || fail "a file that is not a temporary file was removed"
rm -f '~vbnot-mine.tmp' other.dic

# An incomplete last record is not a word.
printf '\003abc' >>a.dic
expect_dump a.dic x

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

# Usage and missing lists.
tool dump missing.dic >/dev/null && fail "dump of a missing list exited 0"
grep -q 'File not found' stderr || fail "missing list: $(cat stderr)"
tool frobnicate x.dic </dev/null >/dev/null
[ $? -eq 2 ] || fail "unknown command did not exit 2"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "dictool: all checks passed"
