#!/usr/bin/env bash
# The rank file beside a list end to end: made by the dictionary's tool, used by suggest, and
# made again by every command that changes the list, the commonness of its words kept.
#   rank_file_test.sh <dictool> <rank_file> [<runner>]
set -u
# shellcheck source=tests/tools/tool_runner.sh
. "$(dirname "${BASH_SOURCE[0]}")/tool_runner.sh"
TOOL=$1 RANK_TOOL=$2
RUNNER=${3:-}
WORK=$(mktemp -d)
trap 'chattr -i "$WORK"/* 2>/dev/null; rm -rf "$WORK"' EXIT
cd "$WORK"

sum() { md5sum <"$1"; }
expect_suggest() {  # expect_suggest <word> <want, one answer a line>
  local got rc want_rc=0
  [ -n "$2" ] || want_rc=1  # no answer
  got=$(tool suggest -m en.dic "$1")
  rc=$?
  [ "$rc" -eq "$want_rc" ] || fail "suggest $1 exited $rc: $(cat stderr)"
  [ "$got" = "$2" ] || fail "suggest $1: got [$got], want [$2]"
}
# The commands after which the rank file must be the list's own: suggest leaves it as it is.
expect_current() {  # expect_current <what>
  local before
  before=$(sum en.rank)
  expect_suggest fisicle $'physical\nfiscal'
  [ "$(sum en.rank)" = "$before" ] || fail "$1: the rank file was not made again"
  local extra
  extra=$(ls | grep -v -x -e en.dic -e en.rank -e commonness.txt -e Verbarium.lock -e stderr -e src.dic)
  [ -z "$extra" ] || fail "$1: left $extra"
}

printf 'cat\ncot\nfiscal\nphysical\n' | tool build en.dic || fail "build en.dic"
printf 'cat\t3\ncot\t1\nfiscal\t2\nphysical\t1\n' >commonness.txt
$RUNNER "$RANK_TOOL" en.dic en.rank commonness.txt >/dev/null || fail "rank_file exited $?"
built=$(sum en.rank)
# Commonness puts cot before cat; the sound brings fiscal and physical, several edits away.
expect_suggest cxt $'cot\ncat'
expect_suggest fisicle $'physical\nfiscal'

# Each change makes the file again; the words it had keep their commonness, and a word removed
# and added again gets its own back.
expect_out() {  # expect_out <want rc> <want output> <command...>
  local rc=$1 want=$2 got; shift 2
  got=$(tool "$@"); local actual=$?
  [ "$actual" -eq "$rc" ] || fail "$* exited $actual, want $rc: $(cat stderr)"
  [ "$got" = "$want" ] || fail "$*: got [$got], want [$want]"
  [ ! -s stderr ] || fail "$*: said $(cat stderr)"
}
expect_out 0 'zebu: added' add en.dic zebu
expect_current add
expect_suggest cxt $'cot\ncat'
expect_out 0 'cot: removed' remove en.dic cot
expect_current remove
expect_out 0 'cot: added' add en.dic cot
expect_out 0 'zebu: removed' remove en.dic zebu
[ "$(sum en.rank)" = "$built" ] || fail "the list as built did not get the rank file as built"
printf 'zebra\n' | tool build src.dic || fail "build src.dic"
expect_out 0 'src.dic: merged into en.dic; src.dic kept (--remove-source deletes it)' \
  merge en.dic src.dic
expect_current merge
printf 'cat\ncot\nfiscal\nphysical\n' | tool build en.dic || fail "build en.dic again"
expect_current build
[ "$(sum en.rank)" = "$built" ] || fail "build: the rank file is not the one built"
expect_suggest cxt $'cot\ncat'

# A rank file that cannot be made again: the change stands and exits as it would, the failure
# is said, and the suggestions rank without it, with no error.
printf 'VBRANK2\n but not one' >en.rank
expect_rank_failure() {  # expect_rank_failure <why> <word added>
  local got
  got=$(tool add en.dic "$2")
  [ $? -eq 0 ] || fail "add $2 beside a rank file that cannot be made: exited $?"
  [ "$got" = "$2: added" ] || fail "add $2: got [$got]"
  grep -q "^dictool: en.rank: not made again ($1.*); en.dic is changed" stderr ||
    fail "add $2: said [$(cat stderr)]"
  expect_suggest cxt $'cat\ncot'
  expect_suggest fisicle ''
}
expect_rank_failure 'not a rank file' zebus
$RUNNER "$RANK_TOOL" en.dic en.rank commonness.txt >/dev/null || fail "rank_file exited $?"
# A file that may not be replaced: refused (Linux), or held past the retries (Wine: 32).
if chattr +i en.rank 2>/dev/null; then
  expect_rank_failure '' zebras
  chattr -i en.rank
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "rank file: all passed"
