#!/usr/bin/env bash
# Builds the Debian package of the word-list tool from the native build:
#
#   deb.sh <native build> <lists dir> <output dir> [<version>]
#
# <output dir>/verbarium_<version>_<arch>.deb holds what `cmake --install` puts under /usr (the
# tool stripped, its manual page compressed, its bash completion) and the Russian main list
# ru_RU.dic of <lists dir> (./dev dictionary makes it) in /usr/share/verbarium, where the tool
# finds it, with its rank file ru_RU.rank, the terms of both beside them and in the package's
# copyright file. The version is the build's project version unless given.
set -euo pipefail
BUILD=$(realpath "$1") LISTS=$(realpath "$2") OUT=$(realpath -m "$3")
VERSION=${4:-$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD/CMakeCache.txt")}
[ -n "$VERSION" ] || { echo "deb: no version in $BUILD/CMakeCache.txt" >&2; exit 1; }
LIST_FILES=(ru_RU.dic ru_RU.license.txt ru_RU.rank ru_RU.rank.license.txt)
for f in "${LIST_FILES[@]}"; do
  [ -f "$LISTS/$f" ] || { echo "deb: $LISTS/$f is missing (./dev dictionary makes it)" >&2; exit 1; }
done
ARCH=$(dpkg --print-architecture)
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
ROOT=$STAGE/root

DESTDIR=$ROOT cmake --install "$BUILD" --prefix /usr --strip >/dev/null
# The package's list is the Russian one, whatever else the build tree's lists folder holds.
rm -rf "$ROOT/usr/share/verbarium"
mkdir -p "$ROOT/usr/share/verbarium"
for f in "${LIST_FILES[@]}"; do install -m 644 "$LISTS/$f" "$ROOT/usr/share/verbarium/$f"; done
gzip -9n "$ROOT/usr/share/man/man1/dictool.1"
mkdir -p "$ROOT/usr/share/doc/verbarium"
{
  echo "Verbarium: the word-list tool dictool and its Russian main list."
  echo
  echo "Files: usr/share/verbarium/ru_RU.dic"
  echo
  cat "$LISTS/ru_RU.license.txt"
  echo
  echo "Files: usr/share/verbarium/ru_RU.rank"
  echo
  cat "$LISTS/ru_RU.rank.license.txt"
} >"$ROOT/usr/share/doc/verbarium/copyright"
chmod -R u+rwX,go+rX,go-w "$ROOT"

# The libraries the tool links, as dpkg-shlibdeps finds them (it wants a debian/control).
mkdir -p "$STAGE/debian"
printf 'Source: verbarium\n\nPackage: verbarium\nArchitecture: any\n' >"$STAGE/debian/control"
depends=$(cd "$STAGE" && dpkg-shlibdeps -O "$ROOT/usr/bin/dictool" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || depends="libc6, libgcc-s1, libstdc++6"
mkdir -p "$ROOT/DEBIAN"
cat >"$ROOT/DEBIAN/control" <<CONTROL
Package: verbarium
Version: $VERSION
Architecture: $ARCH
Maintainer: Verbarium developers <verbarium@localhost>
Installed-Size: $(du -sk --exclude=DEBIAN "$ROOT" | cut -f1)
Depends: $depends
Section: text
Priority: optional
Description: word-list spelling checker: dictool and a Russian main list
 dictool makes, checks and changes Verbarium word lists (files of 25-byte records in code page
 1251) and checks text against them. It speaks the ispell pipe, so editors such as Emacs
 (ispell, flyspell) check spelling with it. The package holds a Russian main list of about
 1.4 million word forms, which the tool takes when given no other.
CONTROL
mkdir -p "$OUT"
deb=$OUT/verbarium_${VERSION}_$ARCH.deb
dpkg-deb --root-owner-group -Zxz --build "$ROOT" "$deb" >/dev/null
echo "$deb"
