#!/usr/bin/env bash
# The installer and the zip under Wine, in a 64-bit prefix of their own.
#
#   msi_test.sh <source root> <build root> <work dir> [<dist dir>]
#
# Needs the installer and the zip of ./dev package in <dist dir> (default <build root>/dist).
# Checks:
# - msiexec /i /qn installs both libraries (64-bit to Program Files, 32-bit to Program Files
#   (x86)); a 64-bit and a 32-bit cscript then make the same calls on word lists in the user's
#   folder;
# - a newer version installed over it upgrades in place (one product left, still working);
# - msiexec /x /qn removes every installed file, folder and registry key; the word lists stay;
# - the registry values the installer writes for both classes and the library's interfaces
#   equal those the libraries' own registration (regsvr32 of each bitness) writes for the same
#   files;
# - the zip's register.cmd and unregister.cmd do the same for its copies.
set -u
ROOT=$(realpath "$1") BUILD=$(realpath "$2") WORK=$(realpath -m "$3")
DIST=$(realpath -m "${4:-$BUILD/dist}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
VERSION=$(cat "$BUILD/win64/version.txt")
MSI=$DIST/Verbarium-$VERSION-setup.msi
ZIP=$DIST/Verbarium-$VERSION.zip
IFS=. read -r major minor patch _ <<<"$VERSION"
NEWER=$major.$minor.$((patch + 1)).0
rm -rf "$WORK"
mkdir -p "$WORK"
export WINEPREFIX=$WORK/wineprefix
. "$ROOT/tests/client/common.sh"
trap prefix_down EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
C=$WINEPREFIX/drive_c
PF64="$C/Program Files/Verbarium" PF32="$C/Program Files (x86)/Verbarium"
LISTS=$C/users/$(whoami)/AppData/Roaming/Verbarium

wine32() { env LC_ALL=ru_RU.UTF-8 /usr/lib/wine/wine "$@"; }
msiexec() { wine64 msiexec "$@" /qn </dev/null >/dev/null 2>&1; }
script() {
  env LC_ALL=ru_RU.UTF-8 "$1" "$2" //nologo "$(winpath "$ROOT/tests/wow64/pair.vbs")" \
    "$(winpath "$LISTS")" </dev/null 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
host64() { script /usr/lib/wine/wine64 'C:\windows\system32\cscript.exe'; }
host32() { script /usr/lib/wine/wine 'C:\windows\syswow64\cscript.exe'; }
expect_hosts_work() {
  local host out
  for host in host64 host32; do
    out=$("$host") || fail "$1: $host exited $?: $out"
    [ "$out" = "$(cat "$ROOT/tests/wow64/pair.expected")" ] || fail "$1: $host printed: $out"
  done
}
expect_hosts_refused() {
  local host
  for host in host64 host32; do "$host" >/dev/null && fail "$1: $host still creates the object"; done
}
# The prefix's registry saved to its files: the services are stopped (the server saves the
# registry when it ends) and brought up again.
save_registry() {
  wineserver -k
  wineserver -w
  wineserver -p
  wine64 cmd /c exit </dev/null >/dev/null 2>&1 || true
}
# The server's keys and values in both registry views, sorted, without their timestamps.
registry() {
  save_registry
  awk -v RS= '/^\[[^]]*(F921A5B7|55D1652B|48D6C1CA|4F562280|7E6D0491|C9BD6F36|F00B83C7|Verbarium\.Orthavel)/ {
      n = split($0, l, "\n"); h = l[1]; sub(/\] [0-9]+$/, "]", h); shown = 0
      for (i = 2; i <= n; i++) if (l[i] !~ /^#time=/) { print h " " l[i]; shown = 1 }
      if (!shown) print h
    }' "$WINEPREFIX/system.reg" | sort
}
# The number of installed products named Verbarium (entries under Uninstall), and their versions.
products() {
  save_registry
  awk -v RS= '/^\[[^]]*\\\\Uninstall\\\\[^]]*\] [0-9]+\n/ && /\n"DisplayName"="Verbarium"\n/' \
    "$WINEPREFIX/system.reg" | grep -c '^"DisplayName"'
}
product_versions() {
  awk -v RS= '/^\[[^]]*\\\\Uninstall\\\\[^]]*\] [0-9]+\n/ && /\n"DisplayName"="Verbarium"\n/' \
    "$WINEPREFIX/system.reg" | sed -n 's/^"DisplayVersion"="\(.*\)"$/\1/p'
}
bitness() { od -An -tx1 -j"$(($(od -An -tu4 -j60 -N4 "$1") + 24))" -N2 "$1" | tr -d ' '; }

prefix_up null
mkdir -p "$LISTS"
(cd "$LISTS" && seq 1 10000 | wine64 "$BUILD/win64/tools/dictool/dictool.exe" build main.dic) ||
  fail "could not make the word list"

echo "== install $VERSION"
msiexec /i "$(winpath "$MSI")" || fail "msiexec /i exited $?"
[ "$(bitness "$PF64/Lexivox.dll")" = 0b02 ] || fail "no 64-bit Lexivox.dll in Program Files"
[ "$(bitness "$PF32/Lexivox.dll")" = 0b01 ] || fail "no 32-bit Lexivox.dll in Program Files (x86)"
expect_hosts_work "installed"
registry >"$WORK/installed.txt"
[ -s "$WORK/installed.txt" ] || fail "the installer wrote no registration"

echo "== upgrade to $NEWER"
bash "$ROOT/tools/package/package.sh" "$ROOT" "$BUILD/win64" "$BUILD/win32" "$WORK/newer" \
  "$NEWER" >/dev/null || fail "could not build the $NEWER installer"
msiexec /i "$(winpath "$WORK/newer/Verbarium-$NEWER-setup.msi")" || fail "upgrade exited $?"
[ "$(products)" = 1 ] || fail "after the upgrade $(products) products are installed, want 1"
[ "$(product_versions)" = "$NEWER" ] || fail "installed: $(product_versions), want $NEWER"
expect_hosts_work "upgraded"
registry | diff "$WORK/installed.txt" - >/dev/null || fail "the upgrade changed the registration"

echo "== uninstall"
msiexec /x "$(winpath "$WORK/newer/Verbarium-$NEWER-setup.msi")" || fail "msiexec /x exited $?"
[ ! -e "$PF64" ] && [ ! -e "$PF32" ] || fail "files left: $(ls "$PF64" "$PF32" 2>&1)"
[ -z "$(registry)" ] || fail "registry keys left: $(registry)"
[ "$(products)" = 0 ] || fail "the product is still listed"
[ "$(stat -c %s "$LISTS/main.dic" 2>/dev/null)" = 250000 ] || fail "the user's word list is gone"
expect_hosts_refused "uninstalled"

echo "== the libraries' own registration of the same files"
mkdir -p "$PF64" "$PF32"
cp "$DIST/stage/x64/Lexivox.dll" "$PF64/"
cp "$DIST/stage/x86/Lexivox.dll" "$PF32/"
wine32 'C:\windows\syswow64\regsvr32.exe' /s 'C:\Program Files (x86)\Verbarium\Lexivox.dll' \
  </dev/null >/dev/null 2>&1 || fail "32-bit regsvr32 failed"
wine64 regsvr32 /s 'C:\Program Files\Verbarium\Lexivox.dll' </dev/null >/dev/null 2>&1 ||
  fail "64-bit regsvr32 failed"
registry >"$WORK/regsvr32.txt"
diff -u "$WORK/regsvr32.txt" "$WORK/installed.txt" ||
  fail "the installer's registry values differ from regsvr32's (- regsvr32, + installer)"
wine64 regsvr32 /s /u 'C:\Program Files\Verbarium\Lexivox.dll' </dev/null >/dev/null 2>&1
wine32 'C:\windows\syswow64\regsvr32.exe' /s /u 'C:\Program Files (x86)\Verbarium\Lexivox.dll' \
  </dev/null >/dev/null 2>&1
rm -rf "$PF64" "$PF32"

echo "== the zip"
mkdir -p "$C/zip"
(cd "$C/zip" && unzip -q "$ZIP") || fail "could not unpack $ZIP"
Z=$C/zip/Verbarium-$VERSION
for f in x64/Lexivox.dll x86/Lexivox.dll Probavel.exe dictool.exe register.cmd unregister.cmd \
         README.md; do
  [ -f "$Z/$f" ] || fail "the zip has no $f"
done
if [ -d "$ROOT/samples" ]; then [ -d "$Z/samples" ] || fail "the zip has no samples folder"; fi
[ "$(bitness "$Z/x64/Lexivox.dll")" = 0b02 ] && [ "$(bitness "$Z/x86/Lexivox.dll")" = 0b01 ] ||
  fail "the zip's libraries are not of the bitness of their folders"
wine64 cmd /c "C:\\zip\\Verbarium-$VERSION\\register.cmd" </dev/null >/dev/null 2>&1 ||
  fail "register.cmd failed"
expect_hosts_work "zip registered"
wine64 cmd /c "C:\\zip\\Verbarium-$VERSION\\unregister.cmd" </dev/null >/dev/null 2>&1 ||
  fail "unregister.cmd failed"
expect_hosts_refused "zip unregistered"
[ -z "$(registry)" ] || fail "registry keys left after unregister.cmd: $(registry)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installer and zip: all checks passed"
