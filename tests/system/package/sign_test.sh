#!/usr/bin/env bash
# The signed package, with a throwaway certificate authority and code-signing certificate made
# here with openssl:
#
#   sign_test.sh <source root> <build root> <work dir>
#
# Packages the two Windows builds signed into <work dir>/dist (for the installer test to install
# the signed MSI) and checks that:
# - both libraries, the four programs (in the stage and in the zip) and the MSI carry a signature
#   that osslsigncode verifies against the throwaway authority, and that an authority that did not
#   issue the certificate refuses;
# - a wrong password or a missing certificate file fails the packaging;
# - without a certificate the package says it is unsigned and its files carry no signature.
# Needs no network: no timestamp server is used.
set -u
ROOT=$(realpath "$1") BUILD=$(realpath "$2") WORK=$(realpath -m "$3")
VERSION=$(cat "$BUILD/win64/version.txt")
rm -rf "$WORK"
mkdir -p "$WORK/certs"
unset VB_SIGN_TIMESTAMP

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# package <output dir> [env arguments...]: package.sh's output in <output dir>.log.
package() {
  local out=$1
  shift
  env "$@" bash "$ROOT/tools/package/package.sh" "$ROOT" "$BUILD/win64" "$BUILD/win32" \
    "$BUILD/dictionaries" "$out" >"$out.log" 2>&1
}

# authority <name>: certs/<name>.pem and .key, a certificate authority of its own.
authority() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Verbarium test $1" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
    -keyout "$C/$1.key" -out "$C/$1.pem" 2>/dev/null
}
C=$WORK/certs
authority ca && authority stranger || { echo "FAIL: openssl could not make the authorities"; exit 1; }
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
  extendedKeyUsage=codeSigning >"$C/signer.ext"
PASSWORD='pass word;$1'  # a space and shell characters: passed as they are
if ! { openssl req -newkey rsa:2048 -nodes -subj "/CN=Verbarium test signer" \
         -keyout "$C/signer.key" -out "$C/signer.csr" 2>/dev/null &&
       openssl x509 -req -in "$C/signer.csr" -CA "$C/ca.pem" -CAkey "$C/ca.key" \
         -CAcreateserial -days 2 -extfile "$C/signer.ext" -out "$C/signer.pem" 2>/dev/null &&
       openssl pkcs12 -export -inkey "$C/signer.key" -in "$C/signer.pem" -certfile "$C/ca.pem" \
         -passout "pass:$PASSWORD" -out "$C/signer.pfx" 2>/dev/null; }; then
  echo "FAIL: openssl could not make the code-signing certificate"
  exit 1
fi

# The seven files of a package: both libraries and the four programs in the stage, the MSI.
files_of() {
  local dist=$1
  printf '%s\n' "$dist"/stage/x64/{Lexivox.dll,Probavel.exe,dictool.exe} \
    "$dist"/stage/x86/{Lexivox.dll,Probavel.exe,dictool.exe} \
    "$dist/Verbarium-$VERSION-setup.msi"
}
verify() { osslsigncode verify -CAfile "$C/$1.pem" -in "$2" >"$WORK/verify.log" 2>&1; }

echo "== signed"
DIST=$WORK/dist
if package "$DIST" VB_SIGN_PFX="$C/signer.pfx" VB_SIGN_PASSWORD="$PASSWORD"; then
  grep -q "^package: signing with $C/signer.pfx\$" "$DIST.log" ||
    fail "the signed package does not say it signs: $(cat "$DIST.log")"
  mapfile -t files < <(files_of "$DIST")
  for f in "${files[@]}"; do
    if ! verify ca "$f"; then fail "$f: not verified: $(tail -5 "$WORK/verify.log")"; continue; fi
    grep -q 'Verbarium test signer' "$WORK/verify.log" || fail "$f: signed by another certificate"
    verify stranger "$f" && fail "$f: verified against an authority that did not issue it"
  done
  ZIPDIR=$WORK/zip
  mkdir -p "$ZIPDIR" && (cd "$ZIPDIR" && unzip -q "$DIST/Verbarium-$VERSION.zip") ||
    fail "could not unpack the zip"
  for f in x64/Lexivox.dll x86/Lexivox.dll Probavel.exe dictool.exe; do
    verify ca "$ZIPDIR/Verbarium-$VERSION/$f" || fail "the zip's $f: not verified"
  done
else
  fail "signed packaging failed: $(tail -5 "$DIST.log")"
fi

echo "== refused certificates"
# Both fail before the installer is built, so each is cheap.
package "$WORK/wrong" VB_SIGN_PFX="$C/signer.pfx" VB_SIGN_PASSWORD=wrong &&
  fail "packaging with a wrong password succeeded"
grep -q "could not sign" "$WORK/wrong.log" || fail "wrong password: $(tail -3 "$WORK/wrong.log")"
[ -e "$WORK/wrong/Verbarium-$VERSION-setup.msi" ] && fail "a wrong password still made an MSI"
package "$WORK/missing" VB_SIGN_PFX="$C/missing.pfx" &&
  fail "packaging with no certificate file succeeded"
grep -q "no file $C/missing.pfx" "$WORK/missing.log" ||
  fail "missing certificate: $(tail -3 "$WORK/missing.log")"

echo "== unsigned"
if package "$WORK/plain" -u VB_SIGN_PFX -u VB_SIGN_PASSWORD; then
  grep -q '^package: unsigned' "$WORK/plain.log" ||
    fail "the unsigned package does not say so: $(cat "$WORK/plain.log")"
  mapfile -t files < <(files_of "$WORK/plain")
  for f in "${files[@]}"; do
    [ -f "$f" ] || { fail "$f: missing"; continue; }
    verify ca "$f" && fail "$f: signed without a certificate"
  done
else
  fail "unsigned packaging failed: $(tail -5 "$WORK/plain.log")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "signing: all checks passed"
