#!/usr/bin/env bash
# One CheckText of a real text against a VBScript loop of CheckSpelling over its words, through
# COM under Wine, in the build tree's own prefix:
#   bench/wine/text_check.sh [win64|win32] [WORDS]
# The text is bench/russian_text.sh's, cut to WORDS words (default 10000); the list is
# build/dictionaries/ru_RU.dic (./dev dictionary). The library of that build is registered first.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TARGET=${1:-win64} WORDS=${2:-10000}
BUILD=$ROOT/build/$TARGET
LIST=$ROOT/build/dictionaries/ru_RU.dic
[ -f "$LIST" ] || { echo "no $LIST: run ./dev dictionary" >&2; exit 1; }
WORK=$BUILD/bench-text
mkdir -p "$WORK"
bash "$ROOT/bench/russian_text.sh" | tr -s ' \n' ' ' | cut -d' ' -f1-"$WORDS" >"$WORK/text.utf8"
{ printf '\xff\xfe'; iconv -f utf-8 -t utf-16le "$WORK/text.utf8"; } >"$WORK/text.txt"
cp "$LIST" "$WORK/main.dic"
windows() { echo "Z:$1" | tr / '\\'; }
RUN=$BUILD/wine-run
"$RUN" regsvr32 /s "$(windows "$BUILD/server/module/Lexivox.dll")"
"$RUN" cscript //nologo "$(windows "$ROOT/bench/wine/text_check.vbs")" \
  "$(windows "$WORK/main.dic")" "$(windows "$WORK/text.txt")" | tr -d '\r'
