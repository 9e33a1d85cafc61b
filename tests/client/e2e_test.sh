#!/usr/bin/env bash
# End-to-end test of Probavel against the real server, in a Wine prefix of its own with the
# null graphics driver (windows are made and messages flow without a display).
#
#   e2e_test.sh run|failure|unregistered <work dir> <Probavel.exe> <driver.exe> <Lexivox.dll> <dictool.exe>
#
# run: the window is laid out as designed, two clicks give the 90 expected lines each, and the
# word lists are as they were before.
# failure: a call that fails mid-run (the custom list is a folder) shows the error box with the
# server's description over the lines added so far, and the program ends once it is closed.
# unregistered: without the server's registration the program shows the error box before its
# window and ends once the box is closed.
set -u
MODE=$1 WORK=$2 PROBAVEL=$3 DRIVER=$4 LEXIVOX=$5 DICTOOL=$6
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX=$WORK/wineprefix
. "$HERE/common.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
driver() { winrun "$DRIVER" "$@" </dev/null; }
finish() {
  [ -n "${PROBAVEL_PID:-}" ] && kill "$PROBAVEL_PID" 2>/dev/null
  prefix_down
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "probavel $MODE: all checks passed"
  exit 0
}

prefix_up null
DICTS=$WORK/$MODE/Dictionaries
make_dictionaries "$DICTOOL" "$DICTS" || { fail "could not make $DICTS"; finish; }
cp "$DICTS/main.dic" "$WORK/$MODE/main.dic.fresh"

case "$MODE" in
  run)
    register_server "$LEXIVOX" || fail "regsvr32 $LEXIVOX failed"
    expected_lines "$HERE/expected.txt" "$DICTS" >"$WORK/run/expected"
    start_probavel "$PROBAVEL" "$DICTS"
    layout=$(driver layout --timeout=60 | tr -d '\r')
    want_layout='Form1 557x488
cmdAutotest 2,4 551x25 Автотест
memoResult 4,34 547x446 unsorted one-column no-integral-height'
    [ "$layout" = "$want_layout" ] || fail "window layout: got [$layout], want [$want_layout]"
    for click in 1 2; do
      driver click --timeout=120 | tr -d '\r' >"$WORK/run/click$click" ||
        fail "click $click: the driver failed"
      if ! diff -u "$WORK/run/expected" "$WORK/run/click$click" >"$WORK/run/diff$click"; then
        fail "click $click: lines differ from the expected ones"
        cat "$WORK/run/diff$click"
      fi
      # The lists are back where they started: the main list of 1..10000 and no other.
      cmp -s "$DICTS/main.dic" "$WORK/run/main.dic.fresh" ||
        fail "click $click: main.dic is not the numbers 1 to 10000 again"
      others=$(ls "$DICTS" | grep -v -x main.dic)
      [ -z "$others" ] || fail "click $click: lists left behind: $others"
    done
    driver close --timeout=30 || fail "Form1 did not close"
    wait_exit "$PROBAVEL_PID" 30
    rc=$?
    PROBAVEL_PID=
    [ "$rc" -eq 0 ] || fail "Probavel ended with $rc after closing"
    ;;
  failure)
    register_server "$LEXIVOX" || fail "regsvr32 $LEXIVOX failed"
    mkdir "$DICTS/cust.dic"
    start_probavel "$PROBAVEL" "$DICTS"
    driver press --timeout=60 || fail "could not press cmdAutotest"
    box=$(driver errorbox --keep --timeout=120 | tr -d '\r') || fail "no error box"
    echo "error box: $box"
    case "$box" in
      *"-2147418113 (8000ffff)"*"File access denied"*) ;;
      *) fail "the error box does not show the server's failure: $box" ;;
    esac
    # Check 7, the first to use the custom list, failed: the lines before it are there.
    expected_lines "$HERE/expected.txt" "$DICTS" | head -30 >"$WORK/failure/expected"
    driver lines --timeout=30 | tr -d '\r' >"$WORK/failure/lines"
    diff -u "$WORK/failure/expected" "$WORK/failure/lines" || fail "lines under the error box"
    driver errorbox --timeout=30 >/dev/null || fail "could not close the error box"
    wait_exit "$PROBAVEL_PID" 30
    rc=$?
    PROBAVEL_PID=
    [ "$rc" -eq 1 ] || fail "Probavel ended with $rc after the error box"
    ;;
  unregistered)
    unregister_server "$LEXIVOX"
    start_probavel "$PROBAVEL" "$DICTS"
    box=$(driver errorbox --keep --timeout=60 | tr -d '\r') || fail "no error box"
    echo "error box: $box"
    case "$box" in
      *-2147221005*|*-2147221164*) ;;  # invalid class string, class not registered
      *) fail "the error box shows no ProgID failure: $box" ;;
    esac
    driver layout --timeout=1 >/dev/null 2>&1 && fail "Form1 was shown before the load succeeded"
    driver errorbox --timeout=30 >/dev/null || fail "could not close the error box"
    wait_exit "$PROBAVEL_PID" 30
    rc=$?
    PROBAVEL_PID=
    [ "$rc" -ne 124 ] || fail "Probavel did not end after the error box"
    [ "$rc" -ne 0 ] || fail "Probavel ended with 0 after a failed load"
    cmp -s "$DICTS/main.dic" "$WORK/$MODE/main.dic.fresh" || fail "main.dic changed"
    ;;
  *)
    echo "usage: e2e_test.sh run|failure|unregistered <work dir> <Probavel.exe> <driver.exe> <Lexivox.dll> <dictool.exe>" >&2
    exit 2 ;;
esac
finish
