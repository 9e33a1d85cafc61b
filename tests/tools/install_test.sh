#!/usr/bin/env bash
# The Linux install: cmake --install puts the tool, its manual page, its bash completion and the
# lists built in their places, and the installed tool finds its main list there with no -m.
# install_test.sh <build tree>
set -u
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset VERBARIUM_MAIN VERBARIUM_CUSTOM

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log"; echo "FAIL: cmake --install"; exit 1; }
for file in bin/dictool share/man/man1/dictool.1 share/bash-completion/completions/dictool; do
  [ -f "$PREFIX/$file" ] || fail "$file not installed"
done
[ -x "$PREFIX/bin/dictool" ] || fail "bin/dictool is not executable"
LIST=$PREFIX/share/verbarium/ru_RU.dic
if [ -f "$LIST" ]; then
  # The list ./dev dictionary built goes with its notice, its rank file and the rank file's.
  for f in ru_RU.license.txt ru_RU.rank ru_RU.rank.license.txt; do
    [ -f "$PREFIX/share/verbarium/$f" ] || fail "$f not installed beside the list"
  done
  ls "$PREFIX/share/verbarium" | grep -qv '\.\(dic\|rank\|license\.txt\)$' &&
    fail "other files installed: $(ls "$PREFIX/share/verbarium")"
  # The rank file is read: a word three slips from what was meant but alike in sound.
  out=$("$PREFIX/bin/dictool" suggest -n 1 ваапще 2>&1)
  [ "$out" = вообще ] || fail "suggest ваапще with the installed rank file: [$out]"
else
  # No list built in this tree: one as ./dev dictionary would have put there.
  mkdir -p "$(dirname "$LIST")"
  printf '%s\n' молоко мир | "$PREFIX/bin/dictool" build "$LIST" || fail "build $LIST"
fi

# Found without -m, by the program itself and through a link to it from elsewhere; the pipe too.
mkdir "$WORK/bin"
ln -s "$PREFIX/bin/dictool" "$WORK/bin/dictool"
for tool in "$PREFIX/bin/dictool" "$WORK/bin/dictool"; do
  out=$(echo 'молоко малоко' | "$tool" check 2>&1)
  rc=$?
  [ "$rc" -eq 1 ] && [ "$out" = "<stdin>:1:8: малоко" ] || fail "$tool check: $rc [$out]"
  out=$(echo 'малоко' | "$tool" -a | sed -n 2p)
  [[ $out == "& малоко "* ]] || fail "$tool -a: [$out]"
  # ispell's way of naming a dictionary: an installed list by its name.
  out=$(cd "$WORK" && echo 'малоко' | "$tool" -a -d ru_RU | sed -n 2p)
  [[ $out == "& малоко "* ]] || fail "$tool -a -d ru_RU: [$out]"
done
# The tree's own tool, not installed, has no list beside it and says where it looked.
out=$(echo молоко | "$BUILD/tools/dictool/dictool" check 2>&1)
rc=$?
[ "$rc" -eq 2 ] && grep -q "share/verbarium/ru_RU.dic" <<<"$out" ||
  fail "the tool of the build tree: $rc [$out]"
# The page as man reads it where it was installed.
MANPATH=$PREFIX/share/man man -w dictool >/dev/null 2>&1 || fail "man does not find dictool(1)"

[ "$failures" -eq 0 ] && echo "install: all passed"
exit $((failures > 0))
