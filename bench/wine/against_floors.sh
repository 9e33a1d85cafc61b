#!/usr/bin/env bash
# The library's calls that read a list, under Wine, against the floors of the same file work in
# plain C (file_floors.c, built here with mingw-w64), side by side in each build's own prefix:
#   bench/wine/against_floors.sh BUILD_ROOT OUT.md TARGET...      (TARGET: win64, win32)
# The list is BUILD_ROOT/dictionaries/ru_RU.dic; the words are the first WORDS (default 3000) of
# bench/russian_text.sh's text. Each round runs the floors, then the calls (calls.vbs), for every
# target in turn, in two passes; the table takes the best of ROUNDS (default 3) rounds.
#
# The look-ups (the floor's, CheckSpelling, CheckText) run on one core with the prefix's
# wineserver restarted on that core: each look-up is a few requests to the wineserver, and a
# program whose wineserver shares its core answers them about three times as fast as one that
# must wake another core, so an unpinned floor and an unpinned script land in either case by
# chance and their ratio with them. The core is the idlest one of a second's sample, or CORE. The
# scans (the whole-list read and the suggestions) run unpinned, as a user's would, since a
# suggestion scans a large list on several threads. With BEFORE=DIR (a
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
# calls TARGET PART PREFIX: the calls of PART on the library registered, their lines led by PREFIX.
calls() {
  $PIN "$BUILD_ROOT/$1/wine-run" cscript //nologo "$(windows "$HERE/calls.vbs")" \
    "$(windows "$WORK/main.dic")" "$(windows "$WORK/words.txt")" "$(windows "$WORK/query.txt")" \
    "$CALLS" "$2" | tr -d '\r' | sed "s/^/$3/" >>"$WORK/rounds.txt"
}
# floors TARGET PART PREFIX: the floor of PART, its lines led by PREFIX.
floors() {
  $PIN "$BUILD_ROOT/$1/wine-run" "$(windows "$WORK/file_floors_$1.exe")" \
    "$(windows "$WORK/main.dic")" "$(windows "$WORK/words.1251")" "$CALLS" "$2" | tr -d '\r' |
    sed "s/^/$3/" >>"$WORK/rounds.txt"
}
# scripted PART: calls.vbs's name for the floor's PART.
scripted() { if [ "$1" = lookup ]; then echo lookups; else echo scans; fi; }
# idlest_core: the core that was idle longest over a second.
idlest_core() {
  python3 -c '
import time
def idle():
    return {l.split()[0][3:]: int(l.split()[4]) for l in open("/proc/stat") if l[:3] == "cpu" and l[3].isdigit()}
a = idle(); time.sleep(1); b = idle()
print(max(b, key=lambda c: b[c] - a[c]))'
}
# server TARGET [CORE]: the prefix's wineserver restarted, persistent, on CORE or unpinned, and the
# prefix's services brought up under it.
server() {
  local prefix=$BUILD_ROOT/$1/wineprefix
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -w
  if [ -n "${2:-}" ]; then PIN="taskset -c $2"; else PIN=""; fi
  WINEPREFIX=$prefix $PIN wineserver -p
  $PIN "$BUILD_ROOT/$1/wine-run" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$WORK/rounds.txt"
: >"$WORK/cores.txt"
for round in $(seq "$ROUNDS"); do
  for t in "$@"; do
    core=${CORE:-$(idlest_core)}
    echo "$t $round $core" >>"$WORK/cores.txt"
    for part in lookup read; do
      if [ $part = lookup ]; then server "$t" "$core"; else server "$t"; fi
      floors "$t" $part "$t $round "
      register "$BUILD_ROOT" "$t"
      calls "$t" "$(scripted $part)" "$t $round "
      if [ -n "${BEFORE:-}" ]; then
        register "$BEFORE" "$t"
        calls "$t" "$(scripted $part)" "$t $round before-"
        register "$BUILD_ROOT" "$t"
      fi
    done
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
if grep -q ' failed' "$WORK/rounds.txt"; then
  grep ' failed' "$WORK/rounds.txt" >&2
  exit 1
fi

records=$(($(stat -c %s "$LIST") / 25))
cores=$(cut -d' ' -f3 "$WORK/cores.txt" | sort -n | uniq | paste -sd, -)
python3 - "$WORK/rounds.txt" "$records" "$load_before" "$load_after" "$ROUNDS" "$cores" "$@" <<'PY' | tee "$OUT"
import sys
rounds_file, records, load_before, load_after, rounds, cores = sys.argv[1:7]
targets = sys.argv[7:]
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
      f" each target's calls beside its floors in one run; the look-ups and their wineserver on one"
      f" core (core {cores}), the scans unpinned; load average {load_before} before,"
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
