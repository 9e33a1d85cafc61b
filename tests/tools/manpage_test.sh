#!/usr/bin/env bash
# The manual page and the bash completion against the tool's own help: every command and every
# option that `dictool --help` and `dictool COMMAND --help` name appear in the page as man sets
# it (without a warning of man's), and the completion offers each command and its options.
# manpage_test.sh <dictool> <dictool.1> <completion.bash>
set -u
TOOL=$1
PAGE=$2
COMPLETION=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$PAGE" 2>warnings | col -b)
[ -s warnings ] && fail "man warns: $(cat warnings)"
rm -f warnings
[ -n "$text" ] || fail "man set nothing of $PAGE"
# source the completion, then ask it as bash would for the words given.
# shellcheck disable=SC1090
source "$COMPLETION"
complete_of() {
  COMP_WORDS=(dictool "$@")
  COMP_CWORD=$(($# ))
  COMPREPLY=()
  _dictool
  printf '%s\n' "${COMPREPLY[@]}"
}

commands=$("$TOOL" --help | sed -n '/^commands:/,/^$/p' | awk 'NF > 0 && $1 != "commands:" { print $1 }')
[ "$(wc -l <<<"$commands")" -ge 8 ] || fail "--help lists only: $commands"
for command in $commands; do
  grep -qE "^ +$command( |$)" <<<"$text" || fail "the page has no entry for $command"
  grep -qx "$command" <(complete_of "${command:0:2}") || fail "completion does not offer $command"
  options=$("$TOOL" "$command" --help | grep -oE '(^|[][ |(,])--?[a-zA-Z][a-zA-Z0-9-]*' |
    sed 's/^[][ |(,]//' | sort -u)
  offered=$(complete_of "$command" -)
  for option in $options; do
    grep -qE -- "(^|[^a-zA-Z0-9-])$option([^a-zA-Z0-9-]|$)" <<<"$text" ||
      fail "the page does not name $option of $command"
    grep -qx -- "$option" <<<"$offered" || fail "completion does not offer $option of $command"
  done
done
# The places the tool looks for its main list, as --help says them.
grep -q "share/verbarium/ru_RU.dic" <<<"$text" || fail "the page does not say where the list is"

[ "$failures" -eq 0 ] && echo "manual page and completion: all passed"
exit $((failures > 0))
