#!/usr/bin/env bash
# ./dev selfcheck: Probavel's self-check in a real window, as a user runs it.
#
#   selfcheck.sh <win64 or win32 build dir> [<Wine loader of its bitness>]
#
# In a Wine prefix of its own (code page 1251, an 800x600 virtual desktop on a private Xvfb
# display) it registers Lexivox.dll, makes the main word list of the numbers 1 to 10000 in the
# folder Dictionaries with dictool (removing any other list there), starts Probavel.exe,
# presses "Автотест", prints the 90 lines, saves a screenshot and closes everything again.
# Exit code 1 when a line begins with "Not OK:", fewer than 90 lines came, or a step failed.
set -u
BUILD=$(realpath "${1:?usage: selfcheck.sh <Windows build dir> [<Wine loader>]}")
export VB_WINE_LOADER=${2:-/usr/lib/wine/wine64}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$BUILD/selfcheck
PROBAVEL=$BUILD/client/Probavel.exe
DRIVER=$BUILD/tests/client/driver.exe
LEXIVOX=$BUILD/server/module/Lexivox.dll
DICTOOL=$BUILD/tools/dictool/dictool.exe
DICTS=$WORK/Dictionaries
SHOT=$WORK/Probavel.png
export WINEPREFIX=$WORK/wineprefix
. "$HERE/common.sh"

for f in "$PROBAVEL" "$DRIVER" "$LEXIVOX" "$DICTOOL"; do
  [ -f "$f" ] || { echo "selfcheck: $f is missing; build it first" >&2; exit 1; }
done
mkdir -p "$WORK"

XVFB_PID=
cleanup() {
  [ -n "${PROBAVEL_PID:-}" ] && kill "$PROBAVEL_PID" 2>/dev/null
  prefix_down
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT
die() { echo "selfcheck: $*" >&2; exit 1; }

# A display of our own: Xvfb picks a free number and tells it.
Xvfb -displayfd 4 -screen 0 800x600x24 -nolisten tcp 4>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || die "Xvfb did not start"
export DISPLAY=:$(head -1 "$WORK/display")

echo "== Wine prefix $WINEPREFIX, display $DISPLAY"
prefix_up desktop
register_server "$LEXIVOX" || die "regsvr32 $LEXIVOX failed"
make_dictionaries "$DICTOOL" "$DICTS" || die "could not make the main word list in $DICTS"
echo "== word lists in $(winpath "$DICTS"): $(ls "$DICTS")"

start_probavel "$PROBAVEL" "$DICTS"
winrun "$DRIVER" click --timeout=120 </dev/null | tr -d '\r' >"$WORK/lines.txt"
rc=${PIPESTATUS[0]}
cat "$WORK/lines.txt"
[ "$rc" -eq 0 ] || die "the driver failed ($rc)"

sleep 1  # let the list repaint before the picture is taken
xwd -root -display "$DISPLAY" -silent | convert xwd:- "$SHOT" || die "no screenshot"
echo "== screenshot: $SHOT"

winrun "$DRIVER" close --timeout=30 </dev/null || die "Form1 did not close"
wait_exit "$PROBAVEL_PID" 30
PROBAVEL_PID=

count=$(wc -l <"$WORK/lines.txt")
not_ok=$(grep -c '^Not OK:' "$WORK/lines.txt")
echo "== $count lines, $not_ok Not OK"
[ "$count" -ge 90 ] || die "only $count lines came"
[ "$not_ok" -eq 0 ] || exit 1
exit 0
