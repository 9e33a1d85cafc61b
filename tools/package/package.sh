#!/usr/bin/env bash
# Builds the installer and the zip from the two Windows builds:
#
#   package.sh <source root> <win64 build> <win32 build> <lists dir> <output dir> [<version>]
#
# <output dir>/Verbarium-<version>-setup.msi (wixl, from verbarium.wxs) and
# <output dir>/Verbarium-<version>.zip. Both carry the Russian main list ru_RU.dic of <lists
# dir> (./dev dictionary makes it) and the terms of the dictionary it was made from,
# ru_RU.license.txt, its rank file ru_RU.rank with its notice ru_RU.rank.license.txt, and the user guide and the samples (guide.sh). The version is the builds' project version unless given (the installer
# tests give a newer one to test upgrades).
#
# With VB_SIGN_PFX naming a PKCS#12 file (its password in VB_SIGN_PASSWORD), both libraries,
# the four programs and the installer are signed with Authenticode, timestamped by the RFC 3161
# server VB_SIGN_TIMESTAMP when one is named (none by default: a signature without a timestamp
# is trusted only while its certificate is valid). Without a certificate everything is unsigned,
# and the script says so.
set -euo pipefail
ROOT=$(realpath "$1") WIN64=$(realpath "$2") WIN32=$(realpath "$3") LISTS=$(realpath "$4")
OUT=$(realpath -m "$5")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
VERSION=${6:-$(cat "$WIN64/version.txt")}
[ "$(cat "$WIN64/version.txt")" = "$(cat "$WIN32/version.txt")" ] ||
  { echo "package: the two builds are of different versions" >&2; exit 1; }
LIBRARY_VERSION=$(cut -d. -f1,2 <<<"$VERSION")

# sign_files <file...>: each file signed in place with the certificate of VB_SIGN_PFX; nothing
# without one. The password goes through a pipe, not the command line, where others could see it;
# it is named /dev/stdin, since osslsigncode 2.5 (Debian 12's own) takes "-" for a file's name.
sign_files() {
  [ -n "${VB_SIGN_PFX:-}" ] || return 0
  local file log options=(-pkcs12 "$VB_SIGN_PFX" -h sha256 -n Verbarium)
  [ -z "${VB_SIGN_PASSWORD:-}" ] || options+=(-readpass /dev/stdin)
  [ -z "${VB_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$VB_SIGN_TIMESTAMP")
  for file in "$@"; do
    rm -f "$file.signed"
    if ! log=$(printf '%s' "${VB_SIGN_PASSWORD:-}" |
      osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" 2>&1); then
      printf '%s\n' "$log" >&2
      echo "package: could not sign $file with $VB_SIGN_PFX" >&2
      rm -f "$file.signed"
      exit 1
    fi
    mv "$file.signed" "$file"
  done
}
if [ -n "${VB_SIGN_PFX:-}" ]; then
  [ -f "$VB_SIGN_PFX" ] || { echo "package: VB_SIGN_PFX: no file $VB_SIGN_PFX" >&2; exit 1; }
  echo "package: signing with $VB_SIGN_PFX${VB_SIGN_TIMESTAMP:+, timestamped by $VB_SIGN_TIMESTAMP}"
else
  echo "package: unsigned (VB_SIGN_PFX names no certificate)"
fi

STAGE=$OUT/stage
rm -rf "$STAGE"
mkdir -p "$STAGE/x64" "$STAGE/x86" "$STAGE/Dictionaries"
for f in ru_RU.dic ru_RU.license.txt ru_RU.rank ru_RU.rank.license.txt; do
  [ -s "$LISTS/$f" ] || { echo "package: $LISTS/$f is missing: ./dev dictionary makes it" >&2; exit 1; }
  cp "$LISTS/$f" "$STAGE/Dictionaries/"
done
cp "$WIN64/server/module/Lexivox.dll" "$WIN64/client/Probavel.exe" \
   "$WIN64/tools/dictool/dictool.exe" "$STAGE/x64/"
cp "$WIN32/server/module/Lexivox.dll" "$WIN32/client/Probavel.exe" \
   "$WIN32/tools/dictool/dictool.exe" "$STAGE/x86/"
# The user guide as HTML pages and the samples, which both packages carry.
bash "$HERE/guide.sh" "$ROOT" "$STAGE"
# Shipped without their debugging information.
x86_64-w64-mingw32-strip "$STAGE"/x64/*.dll "$STAGE"/x64/*.exe
i686-w64-mingw32-strip "$STAGE"/x86/*.dll "$STAGE"/x86/*.exe
# Signed after stripping, which would break the signatures; the zip takes these signed files.
sign_files "$STAGE"/x64/*.dll "$STAGE"/x64/*.exe "$STAGE"/x86/*.dll "$STAGE"/x86/*.exe

MSI=$OUT/Verbarium-$VERSION-setup.msi
(cd "$STAGE" && wixl -a x64 -D Version="$VERSION" -D LibraryVersion="$LIBRARY_VERSION" \
   -o "$MSI" "$HERE/verbarium.wxs")
sign_files "$MSI"
echo "package: $MSI"

# The zip: both libraries, the 32-bit programs (they run on every Windows), the registration
# scripts, the guide, the samples and the word list with its terms.
ZIPDIR=$OUT/zip/Verbarium-$VERSION
rm -rf "$OUT/zip"
mkdir -p "$ZIPDIR/x64" "$ZIPDIR/x86"
cp "$STAGE/x64/Lexivox.dll" "$ZIPDIR/x64/"
cp "$STAGE/x86/Lexivox.dll" "$ZIPDIR/x86/"
cp "$STAGE/x86/Probavel.exe" "$STAGE/x86/dictool.exe" "$ZIPDIR/"
for f in register.cmd unregister.cmd; do sed 's/$/\r/' "$HERE/$f" >"$ZIPDIR/$f"; done
cp -r "$STAGE/Guide" "$STAGE/samples" "$STAGE/Dictionaries" "$ZIPDIR/"
ZIP=$OUT/Verbarium-$VERSION.zip
rm -f "$ZIP"
(cd "$OUT/zip" && zip -qr "$ZIP" "Verbarium-$VERSION")
echo "package: $ZIP"
