#!/usr/bin/env bash
# Emacs's ispell and flyspell with dictool as their spelling program, through the ispell pipe:
# ispell_emacs_test.sh <dictool> <emacs_test.el>
set -u
TOOL=$1
SCRIPT=$2
command -v emacs >/dev/null || { echo "FAIL: no emacs (./dev deps native installs emacs-nox)"; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

printf '%s\n' молоко и из за угла мир кот письмо | "$TOOL" build "$WORK/main.dic" || exit 1
# Emacs runs its spelling program in the home folder (and ends it with the buffer that started
# it when it is elsewhere), so the test runs there, and the lists are named in full.
cd "$WORK" && HOME=$WORK VB_DICTOOL=$TOOL VB_LIST=$WORK/main.dic VB_PERSONAL=$WORK/personal.dic \
  emacs -Q --batch -l "$SCRIPT" 2>&1 | grep -E '^(ok|FAIL|Ispell|Error|error)' | sed 's/^/  /'
rc=${PIPESTATUS[0]}
[ "$rc" -eq 0 ] && echo "emacs: all passed" || echo "emacs: FAILED ($rc)"
exit "$rc"
