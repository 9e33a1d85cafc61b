#!/usr/bin/env bash
# The ispell pipe of the word-list tool, line by line: ispell_test.sh <dictool> [<runner>]
# The runner (the Wine loader wrapper for the Windows build) starts the tool when given.
set -u
# shellcheck source=tests/tools/tool_runner.sh
. "$(dirname "${BASH_SOURCE[0]}")/tool_runner.sh"
TOOL=$1
RUNNER=${2:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

BANNER='@(#) International Ispell Version 3.2.06 (but really Verbarium '

printf '%s\n' молоко мир кот из за Москва | tool build main.dic || fail "build main.dic"

# The banner, which editors read to know the program: -v and -vv print it and end.
for option in -v -vv; do
  out=$(tool "$option") || fail "$option exited $?"
  [[ $(head -1 <<<"$out") == "$BANNER"*")" ]] || fail "$option: got [$out]"
done

# pipe <input> <want> [options...]: the pipe's answers (after the banner) for the input lines.
pipe() {
  local input=$1 want=$2 out
  shift 2
  out=$(printf '%b' "$input" | tool -a -d main.dic "$@") || fail "-a $* exited $? on [$input]"
  [[ $(head -1 <<<"$out") == "$BANNER"* ]] || fail "no banner: [$out]"
  out=$(tail -n +2 <<<"$out")
  [ "$out" = "$(printf '%b' "$want")" ] || fail "-a on [$input]: got [$out], want [$want]"
}
# Each word answered in its line's order, then a blank line; offsets in characters of the line
# as sent (the escape '^' counts, a character beyond U+FFFF is one).
pipe 'молоко мир\n' '*\n*\n'
pipe 'малоко\n' '& малоко 1 0: молоко\n'
pipe '^мир малоко\n' '*\n& малоко 1 5: молоко\n'
pipe '😀 коты мир\n' '& коты 1 2: кот\n*\n'
pipe 'Малоко zzz\n' '& Малоко 1 0: Молоко\n# zzz 7\n'
pipe 'Москва, МОСКВА, из-за, 1990\n' '*\n*\n*\n*\n'
pipe '\n\nмир\n' '\n\n*\n'
# Terse mode: no line for a word found; every word again after '%'.
pipe '!\nмир малоко\n%\nмир\n' '& малоко 1 4: молоко\n\n*\n'
# Lines of the formatter modes are ignored; a line that would be a command is checked after '^'.
pipe '~tex\n+\n-\n$$cr\n^-мир\n' '*\n'
# '@' accepts a word until the pipe closes, in every capitalisation a list word has.
pipe 'коты\n@коты\nкоты Коты\n' '& коты 1 0: кот\n\n*\n*\n'
# '*' and '&' add to the personal list (in small letters for '&'), which '#' saves.
pipe 'зябль\n*зябль\n&Шкаф\nзябль шкаф Шкаф\n#\n' '# зябль 0\n\n*\n*\n*\n' -p personal.dic
[ "$(tool dump personal.dic)" = $'зябль\nшкаф' ] || fail "personal list: [$(tool dump personal.dic)]"
pipe 'зябль\n' '*\n' -p personal.dic
# Without '#' nothing is saved.
pipe '*ёж\nёж\n' '*\n' -p personal.dic
[ "$(tool dump personal.dic)" = $'зябль\nшкаф' ] || fail "an unsaved word was saved"
# ispell's own options are taken and change nothing.
pipe 'мир\n' '*\n' -m -B -C -S -T plain -w "'"

# A long stream, answered line by line in order, with a command in the middle of it.
{
  for i in $(seq 3000); do echo "мир малоко кот"; done
  echo "@малоко"
  for i in $(seq 3000); do echo "мир малоко кот"; done
} >stream.txt
tool -a -d main.dic <stream.txt | tail -n +2 >answers.txt
out=$(cat answers.txt)
[ "$(grep -c '^$' answers.txt)" -eq 6000 ] || fail "stream: $(grep -c '^$' answers.txt) blank lines"
[ "$(grep -c '^&' <<<"$out")" -eq 3000 ] || fail "stream: $(grep -c '^&' <<<"$out") misses"
[ "$(sed -n 12001,12004p <<<"$out" | tr '\n' '|')" = "*|*|*||" ] ||
  fail "stream: after @, got [$(sed -n 12001,12004p <<<"$out" | tr '\n' '|')]"

# Another encoding both ways: KOI8-R in, KOI8-R out.
printf 'малоко\n' | iconv -t koi8-r >koi8.txt
want=$(printf '& малоко 1 0: молоко\n' | iconv -t koi8-r)
out=$(tool -a -d main.dic -i KOI8-R <koi8.txt | sed -n 2p)
[ "$out" = "$want" ] || fail "-i KOI8-R: got [$(iconv -f koi8-r <<<"$out")]"

# -l: the words not found, one a line, every occurrence; exit 0 all the same.
out=$(printf 'малоко мир\nкошка малоко\n' | tool -l -d main.dic) || fail "-l exited $?"
[ "$out" = $'малоко\nкошка\nмалоко' ] || fail "-l: got [$out]"

# Errors: no main list (usage), a main list that cannot be opened, an unknown option.
expect_error() {
  local want_rc=$1 want=$2 rc
  shift 2
  echo мир | tool "$@" >/dev/null
  rc=$?
  [ "$rc" -eq "$want_rc" ] || fail "$*: exited $rc, want $want_rc"
  grep -q -- "$want" stderr || fail "$*: stderr [$(cat stderr)], want [$want]"
}
VERBARIUM_MAIN= expect_error 2 "no main list" -a
expect_error 3 "missing.dic: " -a -d missing.dic
echo 'a text, not a list' >notes.txt
expect_error 3 "notes.txt: not a word list" -a -d notes.txt
expect_error 3 "notes.txt: not a word list" -a -d main.dic -p notes.txt
expect_error 2 "unknown option -q" -a -d main.dic -q
expect_error 2 "one of -a" -d main.dic

[ "$failures" -eq 0 ] && echo "ispell pipe: all passed"
exit $((failures > 0))
