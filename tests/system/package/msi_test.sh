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
# - it installs the Russian main list, its rank file and their terms to
#   ProgramData\Verbarium\Dictionaries, and both hosts' Verbarium.Orthavel.2 checks and suggests
#   from it with no path set while the list cannot be written (and refuses changes to it); the
#   installed dictool.exe suggests through the rank file; Verbarium.Orthavel starts with no list;
# - that feature can be left out (ADDLOCAL=Complete); removing it alone later removes the list,
#   its rank file, their terms and the recorded path, and the lists a user made in that folder stay;
# - a newer version installed over it upgrades in place (one product left, still working);
# - msiexec /x /qn removes every installed file, folder and registry key; the word lists stay;
# - the registry values the installer writes for both classes and the library's interfaces
#   equal those the libraries' own registration (regsvr32 of each bitness) writes for the same
#   files;
# - the zip's register.cmd and unregister.cmd do the same for its copies, and record and forget
#   the zip's word list as the installer does;
# - both carry the user guide as HTML pages whose links resolve inside the package, and the
#   samples, and not the source tree's README (guide_check.sh);
# - the README's Windows start prints, line by line, what its comments say in both hosts, and
#   its "Try it under Wine" steps, run as written in a prefix of their own, do the same;
# - the installation check of docs/installing.md, run as written in cmd, prints what the
#   samples' expected.txt holds, through both hosts; its steps to the self-check's folder make
#   the list of 10000 numbers; the guide's first script suggests the word it misspells.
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
  env LC_ALL=ru_RU.UTF-8 "$1" "$2" //nologo "$(winpath "$ROOT/tests/system/wow64/pair.vbs")" \
    "$(winpath "$LISTS")" </dev/null 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
host64() { script /usr/lib/wine/wine64 'C:\windows\system32\cscript.exe'; }
host32() { script /usr/lib/wine/wine 'C:\windows\syswow64\cscript.exe'; }
expect_hosts_work() {
  local host out
  for host in host64 host32; do
    out=$("$host") || fail "$1: $host exited $?: $out"
    [ "$out" = "$(cat "$ROOT/tests/system/wow64/pair.expected")" ] || fail "$1: $host printed: $out"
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
DATA=$C/ProgramData/Verbarium/Dictionaries
INSTALLED='C:\ProgramData\Verbarium\Dictionaries\ru_RU.dic'
# installed_list <host> [change]: what installed_list.vbs prints in that host.
installed_list() {
  local loader=/usr/lib/wine/wine64 cscript='C:\windows\system32\cscript.exe'
  [ "$1" = host32 ] && loader=/usr/lib/wine/wine cscript='C:\windows\syswow64\cscript.exe'
  env LC_ALL=ru_RU.UTF-8 "$loader" "$cscript" //nologo "$(winpath "$HERE/installed_list.vbs")" \
    ${2:+"$2"} </dev/null 2>/dev/null | tr -d '\r'
}
# expect_installed_list <what> <main list the second class names> [change]
expect_installed_list() {
  local host want out
  if [ -n "$2" ]; then
    want="second class main list: $2
word: -1
misspelling: 0
first suggestion is the word: -1"
  else
    want="second class main list: 
word: 0
misspelling: 0
first suggestion is the word: error No main list: MainDictionary is empty and PathMainDict is not given"
  fi
  # A removal answers false for a list it cannot write, as for a missing one; an addition fails.
  [ -n "${3:-}" ] && want+=$'\n'"removal from the installed list: 0
addition to the installed list: error File access denied"
  want+=$'\n'"first class main list: []"
  for host in host64 host32; do
    out=$(installed_list "$host" ${3:+change})
    [ "$out" = "$want" ] || fail "$1: $host printed:"$'\n'"$out"$'\n'"want:"$'\n'"$want"
  done
}
# The value under which the installed main list is recorded (64-bit view), or nothing.
recorded_list() {
  wine64 reg query 'HKLM\SOFTWARE\Verbarium' /v MainDictionary /reg:64 </dev/null 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *MainDictionary *REG_SZ *//p'
}
# read_only <file> / writable <file>: as a user who may read the file but not write it sees it.
# The immutable flag holds for root too; where it cannot be set, the mode without write does
# for any other user. Answers whether the file cannot be written now.
read_only() {
  chattr +i "$1" 2>/dev/null || chmod a-w "$1"
  ! ( : >>"$1" ) 2>/dev/null
}
writable() { chattr -i "$1" 2>/dev/null; chmod u+w "$1"; }

# code_block <markdown file> <pattern>: the indented code block whose first line matches.
code_block() {
  awk -v p="$2" '!on && $0 ~ p { on = 1 } on && !/^    / { exit } on { print substr($0, 5) }' "$1"
}
# What the README's Windows start says it prints: each Echo's comment, a loop's lines ", "-apart.
HELLO=$WORK/hello.vbs
code_block "$ROOT/README.md" '^    Set o = CreateObject' >"$HELLO"
HELLO_SAYS=$(sed -n "s/.*WScript\.Echo.*' *//p" "$HELLO" | sed 's/, /\n/g')
# hello <host>: what the start's script prints there, saved and read as the README says.
hello() {
  local loader=/usr/lib/wine/wine64 cscript='C:\windows\system32\cscript.exe'
  [ "$1" = host32 ] && loader=/usr/lib/wine/wine cscript='C:\windows\syswow64\cscript.exe'
  iconv -f utf-8 -t cp1251 "$HELLO" >"$WORK/hello-1251.vbs"
  env LC_ALL=ru_RU.UTF-8 "$loader" "$cscript" //nologo "$(winpath "$WORK/hello-1251.vbs")" \
    </dev/null 2>/dev/null | iconv -f cp866 -t utf-8 | tr -d '\r'
}

bitness() { od -An -tx1 -j"$(($(od -An -tu4 -j60 -N4 "$1") + 24))" -N2 "$1" | tr -d ' '; }

prefix_up null
mkdir -p "$LISTS"
(cd "$LISTS" && seq 1 10000 | wine64 "$BUILD/win64/tools/dictool/dictool.exe" build main.dic) ||
  fail "could not make the word list"

echo "== install $VERSION without the word list"
msiexec /i "$(winpath "$MSI")" ADDLOCAL=Complete || fail "msiexec /i ADDLOCAL=Complete exited $?"
[ -f "$PF64/Lexivox.dll" ] || fail "no Lexivox.dll installed without the word list"
[ ! -e "$DATA/ru_RU.dic" ] && [ -z "$(recorded_list)" ] || fail "the word list came all the same"
expect_installed_list "installed without the word list" ""
msiexec /x "$(winpath "$MSI")" || fail "msiexec /x exited $?"

echo "== install $VERSION"
msiexec /i "$(winpath "$MSI")" || fail "msiexec /i exited $?"
[ "$(bitness "$PF64/Lexivox.dll")" = 0b02 ] || fail "no 64-bit Lexivox.dll in Program Files"
[ "$(bitness "$PF32/Lexivox.dll")" = 0b01 ] || fail "no 32-bit Lexivox.dll in Program Files (x86)"
expect_hosts_work "installed"
for f in ru_RU.dic ru_RU.license.txt ru_RU.rank ru_RU.rank.license.txt; do
  cmp -s "$DATA/$f" "$BUILD/dictionaries/$f" || fail "$f is not installed in $DATA"
done
# The installed tool on the installed list reads the rank file beside it: a word three slips
# from what was meant but alike in sound.
out=$(wine64 "$PF64/dictool.exe" suggest -n 1 ваапще </dev/null 2>/dev/null | tr -d '\r')
[ "$out" = вообще ] || fail "the installed dictool.exe suggest ваапще: [$out]"
[ "$(recorded_list)" = "$INSTALLED" ] || fail "the installed list is recorded as: $(recorded_list)"
if read_only "$DATA/ru_RU.dic"; then
  expect_installed_list "installed, the list read-only" "$INSTALLED" change
else
  echo "(the installed list could not be made read-only here: checked writable)"
  expect_installed_list "installed" "$INSTALLED"
fi
writable "$DATA/ru_RU.dic"
cmp -s "$DATA/ru_RU.dic" "$BUILD/dictionaries/ru_RU.dic" || fail "the installed list changed"
(cd "$DATA" && printf 'свой\n' | wine64 "$BUILD/win64/tools/dictool/dictool.exe" build mine.dic) ||
  fail "could not make a list of the user's own beside the installed one"
registry >"$WORK/installed.txt"
[ -s "$WORK/installed.txt" ] || fail "the installer wrote no registration"
bash "$HERE/guide_check.sh" "$PF64" || fail "the installed guide and samples"
[ -n "$HELLO_SAYS" ] || fail "no Windows start found in the README"
for host in host64 host32; do
  out=$(hello "$host")
  [ "$out" = "$HELLO_SAYS" ] || fail "the README's Windows start in $host printed:"$'\n'"$out"
done
# installing.md's folder for the self-check, made as written at a prompt (in a batch file, a
# loop's variable takes two percent signs); Probavel itself needs a window, and is left out.
{ echo '@echo off'; code_block "$ROOT/docs/installing.md" '^    cd /d "%ProgramFiles%.Verbarium"$' |
    grep -v '^Probavel' | sed 's/%i/%%i/g'; } | sed 's/$/\r/' >"$WORK/selfcheck.cmd"
wine64 cmd /c "$(winpath "$WORK/selfcheck.cmd")" </dev/null >/dev/null 2>&1
[ "$(stat -c %s "$C/users/$(whoami)/Temp/Selfcheck/main.dic" 2>/dev/null)" = 250000 ] ||
  fail "installing.md's steps made no list of 10000 numbers for the self-check"
# The user guide's first script, as written: the suggestions for its misspelling.
awk '/^```vbscript/ { on = 1; next } /^```/ { on = 0 } on' "$ROOT/docs/README.md" >"$WORK/guide.vbs"
iconv -f utf-8 -t cp1251 "$WORK/guide.vbs" >"$WORK/guide-1251.vbs"
out=$(env LC_ALL=ru_RU.UTF-8 /usr/lib/wine/wine64 cscript //nologo "$(winpath "$WORK/guide-1251.vbs")" \
  </dev/null 2>/dev/null | iconv -f cp866 -t utf-8 | tr -d '\r')
grep -q корова <<<"$out" || fail "the guide's first script printed: $out"
# installing.md's check of the installation, as a batch file run by cmd that does not echo
# its lines (its output from the console's code page): the sample's output through each host.
{ echo '@echo off'; code_block "$ROOT/docs/installing.md" '^    cd /d "%ProgramFiles%'; } |
  sed 's/$/\r/' >"$WORK/check.cmd"
grep -q cscript "$WORK/check.cmd" || fail "no installation check found in docs/installing.md"
out=$(wine64 cmd /c "$(winpath "$WORK/check.cmd")" </dev/null 2>/dev/null |
  iconv -f cp866 -t utf-8 | tr -d '\r')
[ "$out" = "$(cat "$ROOT/samples/expected.txt" "$ROOT/samples/expected.txt")" ] ||
  fail "installing.md's check printed:"$'\n'"$out"

echo "== upgrade to $NEWER"
bash "$ROOT/tools/package/package.sh" "$ROOT" "$BUILD/win64" "$BUILD/win32" \
  "$BUILD/dictionaries" "$WORK/newer" "$NEWER" >/dev/null || fail "could not build the $NEWER installer"
msiexec /i "$(winpath "$WORK/newer/Verbarium-$NEWER-setup.msi")" || fail "upgrade exited $?"
[ "$(products)" = 1 ] || fail "after the upgrade $(products) products are installed, want 1"
[ "$(product_versions)" = "$NEWER" ] || fail "installed: $(product_versions), want $NEWER"
expect_hosts_work "upgraded"
registry | diff "$WORK/installed.txt" - >/dev/null || fail "the upgrade changed the registration"

expect_installed_list "upgraded" "$INSTALLED"

echo "== leave the word list out"
msiexec /i "$(winpath "$WORK/newer/Verbarium-$NEWER-setup.msi")" REMOVE=RussianList ||
  fail "removing the word list's feature exited $?"
[ ! -e "$DATA/ru_RU.dic" ] && [ ! -e "$DATA/ru_RU.license.txt" ] && [ ! -e "$DATA/ru_RU.rank" ] &&
  [ ! -e "$DATA/ru_RU.rank.license.txt" ] || fail "the word list's feature left: $(ls "$DATA")"
[ -z "$(recorded_list)" ] || fail "the list is still recorded: $(recorded_list)"
[ -f "$DATA/mine.dic" ] || fail "the user's list beside the installed one is gone"
expect_installed_list "without the word list" ""
expect_hosts_work "without the word list"

echo "== uninstall"
msiexec /x "$(winpath "$WORK/newer/Verbarium-$NEWER-setup.msi")" || fail "msiexec /x exited $?"
[ ! -e "$PF64" ] && [ ! -e "$PF32" ] || fail "files left: $(ls "$PF64" "$PF32" 2>&1)"
[ -z "$(registry)" ] || fail "registry keys left: $(registry)"
[ "$(products)" = 0 ] || fail "the product is still listed"
[ "$(stat -c %s "$LISTS/main.dic" 2>/dev/null)" = 250000 ] || fail "the user's word list is gone"
[ "$(stat -c %s "$DATA/mine.dic" 2>/dev/null)" = 25 ] || fail "the user's list in $DATA is gone"
wine64 reg query 'HKLM\SOFTWARE\Verbarium' /reg:64 </dev/null >/dev/null 2>&1 &&
  fail "the key SOFTWARE\Verbarium is left"
rm -rf "$C/ProgramData/Verbarium"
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
         Dictionaries/ru_RU.dic Dictionaries/ru_RU.license.txt Dictionaries/ru_RU.rank \
         Dictionaries/ru_RU.rank.license.txt; do
  [ -f "$Z/$f" ] || fail "the zip has no $f"
done
bash "$HERE/guide_check.sh" "$Z" || fail "the zip's guide and samples"
[ "$(bitness "$Z/x64/Lexivox.dll")" = 0b02 ] && [ "$(bitness "$Z/x86/Lexivox.dll")" = 0b01 ] ||
  fail "the zip's libraries are not of the bitness of their folders"
wine64 cmd /c "C:\\zip\\Verbarium-$VERSION\\register.cmd" </dev/null >/dev/null 2>&1 ||
  fail "register.cmd failed"
expect_hosts_work "zip registered"
ZIPPED="C:\\zip\\Verbarium-$VERSION\\Dictionaries\\ru_RU.dic"
[ "$(recorded_list)" = "$ZIPPED" ] || fail "register.cmd recorded the list as: $(recorded_list)"
expect_installed_list "zip registered" "$ZIPPED"
wine64 cmd /c "C:\\zip\\Verbarium-$VERSION\\unregister.cmd" </dev/null >/dev/null 2>&1 ||
  fail "unregister.cmd failed"
expect_hosts_refused "zip unregistered"
[ -z "$(recorded_list)" ] || fail "unregister.cmd left the list recorded: $(recorded_list)"
[ -z "$(registry)" ] || fail "registry keys left after unregister.cmd: $(registry)"

echo "== the README's Try it under Wine, as written"
# In a home and a source folder of their own: the steps make their own prefix there.
mkdir -p "$WORK/home" "$WORK/source/build"
ln -s "$DIST" "$WORK/source/build/dist"
cp "$HELLO" "$WORK/source/hello.vbs"
steps=$(code_block "$ROOT/README.md" '^    export WINEPREFIX=')
[ -n "$steps" ] || fail "no Wine steps found in the README"
prefix_down
out=$(cd "$WORK/source" && env -u WINEDEBUG -u WINEDLLOVERRIDES -u LC_ALL HOME="$WORK/home" \
  bash -e -c "$steps" </dev/null 2>/dev/null | tr -d '\r')
[ "$out" = "$HELLO_SAYS" ] || fail "the README's Wine steps printed:"$'\n'"$out"
WINEPREFIX=$WORK/home/.wine-verbarium wineserver -k 2>/dev/null
WINEPREFIX=$WORK/home/.wine-verbarium wineserver -w 2>/dev/null

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installer and zip: all checks passed"
