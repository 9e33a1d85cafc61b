#!/usr/bin/env bash
# Both bitnesses of the server registered side by side in one 64-bit Wine prefix.
#
#   side_by_side.sh <win64 build dir> <win32 build dir> <work dir>
#
# The 64-bit regsvr32 registers the 64-bit Lexivox.dll (the 64-bit registry view), the 32-bit
# regsvr32 in syswow64 the 32-bit one (the 32-bit view). A 64-bit and a 32-bit cscript then make
# the same calls on the same word lists and must print the same lines; unregistering either
# library leaves the other host working, and the host left without its own library gets the
# "can't create object" error (printed, for docs/troubleshooting.md).
set -u
WIN64=$(realpath "$1") WIN32=$(realpath "$2") WORK=$(realpath -m "$3")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$WORK"
mkdir -p "$WORK"
export WINEPREFIX=$WORK/wineprefix
. "$HERE/../../client/common.sh"

DLL64=$WIN64/server/module/Lexivox.dll
DLL32=$WIN32/server/module/Lexivox.dll
CLSID='{48D6C1CA-6549-473E-A7CA-0D5EEDCC8D57}'
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
trap prefix_down EXIT

wine32() { env LC_ALL=ru_RU.UTF-8 /usr/lib/wine/wine "$@"; }
reg64() { wine64 regsvr32 /s "$@" "$(winpath "$DLL64")" </dev/null >/dev/null 2>&1; }
reg32() { wine32 'C:\windows\syswow64\regsvr32.exe' /s "$@" "$(winpath "$DLL32")" </dev/null >/dev/null 2>&1; }
# host64|host32: the script's lines (CRs dropped); its exit code is the function's.
script() {
  local loader=$1 cscript=$2
  env LC_ALL=ru_RU.UTF-8 "$loader" "$cscript" //nologo "$(winpath "$HERE/pair.vbs")" \
    "$(winpath "$WORK/lists")" </dev/null 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
host64() { script /usr/lib/wine/wine64 'C:\windows\system32\cscript.exe'; }
host32() { script /usr/lib/wine/wine 'C:\windows\syswow64\cscript.exe'; }
# The InprocServer32 path in one view, as that view's reg.exe shows it.
server_in() {
  local loader=$1
  env "$loader" reg query "HKCR\\CLSID\\$CLSID\\InprocServer32" /ve </dev/null 2>/dev/null |
    tr -d '\r' | sed -n 's/.*REG_SZ *//p'
}

expect_works() {
  local name=$1 out rc
  out=$("$name") && rc=0 || rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exited $rc: $out"
  [ "$out" = "$(cat "$HERE/pair.expected")" ] ||
    fail "$name: lines differ from pair.expected: $(diff <(echo "$out") "$HERE/pair.expected")"
}
expect_refused() {
  local name=$1 out rc
  out=$("$name") && rc=0 || rc=$?
  echo "$name without its library registered: $out"
  [ "$rc" -eq 2 ] || fail "$name: exited $rc, want 2 (no object): $out"
  case "$out" in *"429 (0x1AD)"*) ;; *) fail "$name: not error 429: $out" ;; esac
}

prefix_up null
mkdir -p "$WORK/lists"
(cd "$WORK/lists" && seq 1 10000 | wine64 "$WIN64/tools/dictool/dictool.exe" build main.dic) ||
  fail "could not make main.dic"
cp "$WORK/lists/main.dic" "$WORK/main.dic.fresh"

reg64 || fail "64-bit regsvr32 failed"
reg32 || fail "32-bit regsvr32 failed"
[ "$(server_in /usr/lib/wine/wine64)" = "$(winpath "$DLL64")" ] ||
  fail "64-bit view's server: $(server_in /usr/lib/wine/wine64)"
[ "$(server_in /usr/lib/wine/wine)" = "$(winpath "$DLL32")" ] ||
  fail "32-bit view's server: $(server_in /usr/lib/wine/wine)"
expect_works host64
expect_works host32
cmp -s "$WORK/lists/main.dic" "$WORK/main.dic.fresh" || fail "main.dic is not as it was made"

reg32 /u || fail "32-bit unregistration failed"
expect_works host64
expect_refused host32

reg32 || fail "32-bit regsvr32 failed again"
reg64 /u || fail "64-bit unregistration failed"
expect_works host32
expect_refused host64

reg32 /u
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "side by side: all checks passed"
