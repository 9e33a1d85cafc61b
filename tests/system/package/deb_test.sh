#!/usr/bin/env bash
# The Debian package installs and removes cleanly: dpkg -i puts the tool on the PATH with its
# manual page, completion and Russian list with its rank file, the tool checks a text with no list named, and
# dpkg -r leaves none of the package's files or folders. Needs root (dpkg).
#   deb_test.sh <source root> <native build> <lists dir> <work dir>
set -u
ROOT=$1 BUILD=$2 LISTS=$3 WORK=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$(id -u)" -eq 0 ] || { echo "FAIL: the package test installs with dpkg and needs root"; exit 1; }
if dpkg-query -W -f='${Status}' verbarium 2>/dev/null | grep -q installed; then
  echo "FAIL: a verbarium package is installed already; the test would replace it"
  exit 1
fi
rm -rf "$WORK"
mkdir -p "$WORK"
deb=$(bash "$ROOT/tools/package/deb.sh" "$BUILD" "$LISTS" "$WORK/dist") || { echo "FAIL: deb.sh"; exit 1; }

dpkg -i "$deb" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "dpkg -i"; }
dpkg-query -W -f='${Status}' verbarium | grep -q "install ok installed" || fail "not installed"
dpkg-query -L verbarium | sort >"$WORK/files"
for file in /usr/bin/dictool /usr/share/man/man1/dictool.1.gz /usr/share/verbarium/ru_RU.dic \
  /usr/share/verbarium/ru_RU.license.txt /usr/share/verbarium/ru_RU.rank \
  /usr/share/verbarium/ru_RU.rank.license.txt /usr/share/bash-completion/completions/dictool \
  /usr/share/doc/verbarium/copyright; do
  grep -qx "$file" "$WORK/files" && [ -f "$file" ] || fail "$file not installed"
done
grep -q "Hunspell dictionary" /usr/share/doc/verbarium/copyright || fail "copyright lacks the list's notice"
grep -q "^Files: usr/share/verbarium/ru_RU.rank" /usr/share/doc/verbarium/copyright ||
  fail "copyright lacks the rank file's notice"
# The tool from the PATH, in a clean environment: the installed list without -m, the pipe.
out=$(echo 'Молоко и малоко.' | env -i PATH=/usr/bin:/bin dictool check 2>&1)
rc=$?
[ "$rc" -eq 1 ] && [ "$out" = "<stdin>:1:10: малоко" ] || fail "dictool check: $rc [$out]"
out=$(echo 'малоко' | env -i PATH=/usr/bin:/bin dictool -a | sed -n 2p)
[[ $out == "& малоко "*": молоко"* ]] || fail "dictool -a: [$out]"
# The installed rank file is read: a word three slips from what was meant but alike in sound.
out=$(env -i PATH=/usr/bin:/bin dictool suggest -n 1 ваапще 2>&1)
[ "$out" = вообще ] || fail "dictool suggest ваапще: [$out]"
man -w dictool 2>/dev/null | grep -qx /usr/share/man/man1/dictool.1.gz || fail "man -w dictool"

dpkg -r verbarium >"$WORK/remove.log" 2>&1 || { cat "$WORK/remove.log"; fail "dpkg -r"; }
status=$(dpkg-query -W -f='${Status}' verbarium 2>/dev/null)
case "$status" in "" | *not-installed) ;; *) fail "after dpkg -r: status [$status]" ;; esac
# Nothing of the package stays: the shared folders (/usr/bin, ...) stay, as other packages'.
while read -r file; do
  [ -d "$file" ] && [ -n "$(ls -A "$file" 2>/dev/null)" ] && continue
  [ -e "$file" ] && fail "left after dpkg -r: $file"
done <"$WORK/files"
command -v dictool >/dev/null && fail "dictool still on the PATH: $(command -v dictool)"

[ "$failures" -eq 0 ] && echo "deb package: all passed"
exit $((failures > 0))
