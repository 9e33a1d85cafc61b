#!/usr/bin/env bash
# Runs one sample under Wine and compares its output with expected.txt:
#   run_sample.sh <wine-run> <dictool.exe> <samples folder> <work folder> script|program <file>
# The main list is made from data/words.txt; scripts read the text in the ANSI code page
# (1251) and print in the console's OEM code page (866), programs read and print UTF-8.
set -eu
RUN=$1 DICTOOL=$2 SAMPLES=$3 WORK=$4 KIND=$5 FILE=$6
windows() { echo "Z:$1" | tr / '\\'; }
rm -rf "$WORK"
mkdir -p "$WORK"
"$RUN" "$DICTOOL" build "$(windows "$WORK/main.dic")" "$(windows "$SAMPLES/data/words.txt")"
if [ "$KIND" = script ]; then
  iconv -f utf-8 -t cp1251 "$SAMPLES/data/text.txt" >"$WORK/text.txt"
  set +e
  "$RUN" cscript //nologo "$(windows "$FILE")" "$(windows "$WORK/main.dic")" \
    "$(windows "$WORK/custom.dic")" "$(windows "$WORK/text.txt")" >"$WORK/raw.txt"
  rc=$?
  set -e
  iconv -f cp866 -t utf-8 "$WORK/raw.txt" | tr -d '\r' >"$WORK/output.txt"
else
  set +e
  "$RUN" "$FILE" "$(windows "$WORK/main.dic")" "$(windows "$WORK/custom.dic")" \
    "$(windows "$SAMPLES/data/text.txt")" | tr -d '\r' >"$WORK/output.txt"
  rc=${PIPESTATUS[0]}
  set -e
fi
cat "$WORK/output.txt"
diff -u "$SAMPLES/expected.txt" "$WORK/output.txt"
[ "$rc" -eq 0 ] || { echo "the sample exited with $rc"; exit 1; }
# The sample removed the only word of its custom list, so the list is gone again.
[ ! -e "$WORK/custom.dic" ] || { echo "the custom list was left behind"; exit 1; }
rm -rf "$WORK"
