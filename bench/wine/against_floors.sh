#!/usr/bin/env bash
# The library's calls that read a list, under Wine, against the floors of the same file work in
# plain C (file_floors.c, built here with mingw-w64), side by side in each build's own prefix:
#   bench/wine/against_floors.sh BUILD_ROOT OUT.md TARGET...      (TARGET: win64, win32)
# The list is BUILD_ROOT/dictionaries/ru_RU.dic; the words are the first WORDS (default 3000) of
# bench/russian_text.sh's text. Each round runs the floors, then the calls (calls.vbs), for every
# target in turn; the table takes the best of ROUNDS (default 3) rounds. With BEFORE=DIR (a
# build root of another version, DIR/TARGET/server/module/Lexivox.dll) each round also runs the
# calls on that library, and the table gains a column for it. Each target's Wine prefix must be
# up (./dev bench does that).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD_ROOT=$1 OUT=$2
shift 2
WORDS=${WORDS:-3000} ROUNDS=${ROUNDS:-3} CALLS=${CALLS:-40}
LIST=$BUILD_ROOT/dictionaries/ru_RU.dic
[ -f "$LIST" ] || { echo "no $LIST: run ./dev dictionary" >&2; exit 1; }
WORK=$BUILD_ROOT/bench/wine
mkdir -p "$WORK"
cp "$LIST" "$WORK/main.dic"
bash "$HERE/../russian_text.sh" | python3 -c '
import re, sys
word = "[0-9A-Za-z\u00C0-\u024F\u0400-\u04FF]+"
words = re.findall(word + "(?:[\u0027\u2019-]" + word + ")*", sys.stdin.read())
sys.stdout.write("\n".join(words[:int(sys.argv[1])]) + "\n")
' "$WORDS" >"$WORK/words.utf8"
iconv -c -f utf-8 -t cp1251 "$WORK/words.utf8" >"$WORK/words.1251"
utf16() { printf '\xff\xfe'; iconv -f utf-8 -t utf-16le; }
utf16 <"$WORK/words.utf8" >"$WORK/words.txt"
printf 'провирка' | utf16 >"$WORK/query.txt"  # 8 letters, not in the list
windows() { echo "Z:$1" | tr / '\\'; }

declare -A FLOOR_EXE=([win64]=x86_64-w64-mingw32-gcc [win32]=i686-w64-mingw32-gcc)
for t in "$@"; do
  "${FLOOR_EXE[$t]}" -O2 -Wall -Wextra -Werror -static -o "$WORK/file_floors_$t.exe" \
    "$HERE/file_floors.c"
done
register() { "$BUILD_ROOT/$2/wine-run" regsvr32 /s "$(windows "$1/$2/server/module/Lexivox.dll")"; }
# calls TARGET PREFIX: the calls on the library registered, their lines led by PREFIX.
calls() {
  "$BUILD_ROOT/$1/wine-run" cscript //nologo "$(windows "$HERE/calls.vbs")" \
    "$(windows "$WORK/main.dic")" "$(windows "$WORK/words.txt")" "$(windows "$WORK/query.txt")" \
    "$CALLS" | tr -d '\r' | sed "s/^/$2/" >>"$WORK/rounds.txt"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$WORK/rounds.txt"
for round in $(seq "$ROUNDS"); do
  for t in "$@"; do
    "$BUILD_ROOT/$t/wine-run" "$(windows "$WORK/file_floors_$t.exe")" "$(windows "$WORK/main.dic")" \
      "$(windows "$WORK/words.1251")" "$CALLS" | tr -d '\r' | sed "s/^/$t $round /" >>"$WORK/rounds.txt"
    register "$BUILD_ROOT" "$t"
    calls "$t" "$t $round "
    if [ -n "${BEFORE:-}" ]; then
      register "$BEFORE" "$t"
      calls "$t" "$t $round before-"
      register "$BUILD_ROOT" "$t"
    fi
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
if grep -q ' failed' "$WORK/rounds.txt"; then
  grep ' failed' "$WORK/rounds.txt" >&2
  exit 1
fi

records=$(($(stat -c %s "$LIST") / 25))
python3 - "$WORK/rounds.txt" "$records" "$load_before" "$load_after" "$ROUNDS" "$@" <<'PY' | tee "$OUT"
import sys
rounds_file, records, load_before, load_after, rounds = sys.argv[1:6]
targets = sys.argv[6:]
best, words = {}, {}
for line in open(rounds_file, encoding="utf-8"):
    t, _, key, value = (line.split() + ["", "", "", ""])[:4]
    if key == "words":
        words[t] = int(value)
    elif key.replace("before-", "") in ("lookup", "read", "check", "suggestions", "suggest",
                                         "checktext"):
        best[t, key] = min(best.get((t, key), float("inf")), float(value))
bits = {"win64": "64-bit", "win32": "32-bit"}
n = max(words.values())
print(f"Under Wine, a list of {int(records):,} forms in the page cache, best of {rounds} rounds,"
      f" each target's calls beside its floors in one run; load average {load_before} before,"
      f" {load_after} after (other builds on the machine).")
print()
before = any(key.startswith("before-") for _, key in best)
print("| call | build |" + (" before | ratio then |" if before else "") + " ours | C floor | ratio | goal |")
print("|---|---|" + ("---|---|" if before else "") + "---|---|---|---|")
rows = [
    ("check", "lookup", f"`CheckSpelling(w, False, False)` a word, VBScript loop over {n:,} words",
     "open + size + a seek and a 25-byte `ReadFile` per probe + close", 1, "1.3"),
    ("suggestions", "read", "`GetSpellingSuggestions` of an 8-letter word",
     "the whole list in order in 64 KiB `ReadFile` calls", 1, "1.5"),
    ("suggest", "read", "`Suggest(w, 10, False)` of the same word (second class)",
     "the same read", 1, ""),
    ("checktext", "lookup", f"`CheckText` of the {n:,} words as one text, a word",
     "the look-up floor above", n, ""),
]
for ours_key, floor_key, call, floor, per, goal in rows:
    for t in targets:
        ours = best[t, ours_key] / per
        low = best[t, floor_key]
        ratio = ours / low
        mark = "" if not goal else (" met" if ratio <= float(goal) else " missed")
        then = ""
        if before:
            was = best[t, "before-" + ours_key] / per
            then = f" {was:.4g} ms | {was / low:.2f} |"
        print(f"| {call} | {bits[t]} |{then} {ours:.4g} ms | {floor}: {low:.4g} ms | {ratio:.2f} |"
              f" {('at most ' + goal + mark) if goal else ''} |")
PY
