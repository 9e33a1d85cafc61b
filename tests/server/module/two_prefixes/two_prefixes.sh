#!/usr/bin/env bash
# Updaters in two Wine prefixes that share one folder of word lists. Each prefix has a
# wineserver of its own, which knows nothing of the other's named objects, handles or locks, the
# way two machines that share a folder know nothing of each other's: only what lives with the
# file system keeps them in turns.
#
#   two_prefixes.sh <wine-run> <Wine loader> <second prefix> <work dir> <Lexivox.dll> \
#                   <store_adder.exe> <dictool.exe> <adder.vbs>
#
# 1. A program of the first prefix that holds the folder's turn holds up an updater of the
#    second until it lets the turn go.
# 2. A cscript client in each prefix adds 400 words to one list through Lexivox.dll, both at
#    the same time: all 800 words are in the list once, in byte order, and no other file is left
#    in the folder but the lock file.
#
# The first prefix is the build's (the server registered by the com.register fixture); the
# second is made on first use and kept, and the server is registered there on each run. Runs
# that share the second prefix (the 64- and the 32-bit build's) take turns on it.
set -u
WINE_RUN=$1 LOADER=$2 SECOND=$3 WORK=$4 LEXIVOX=$5 ADDER=$6 DICTOOL=$7 SCRIPT=$8
COUNT=400

winpath() { local p; p=$(realpath -m "$1"); printf 'Z:%s' "${p//\//\\}"; }
# Wine programs, and the wineservers they start, do not inherit descriptor 9, which holds the
# second prefix for this run.
first() { "$WINE_RUN" "$@" 9>&-; }
# Programs of the second prefix start through the loader of the build's bitness (its regsvr32
# and cscript are then of that bitness too), the prefix itself is a 64-bit one like the first.
in_second() {
  env WINEPREFIX="$SECOND" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ru_RU.UTF-8 \
    "$@" 9>&-
}
second() { in_second "$LOADER" "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# wait_file <file> <seconds>: true once the file exists.
wait_file() {
  local left=$(($2 * 20))
  while [ ! -e "$1" ] && [ "$left" -gt 0 ]; do sleep 0.05; left=$((left - 1)); done
  [ -e "$1" ]
}

mkdir -p "$SECOND"
exec 9>"$SECOND.lock"
flock 9
if [ ! -f "$SECOND/system.reg" ]; then
  echo "== making the second prefix $SECOND"
  in_second /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1
  WINEPREFIX=$SECOND wineserver -w 9>&-
fi
WINEPREFIX=$SECOND wineserver -p 2>/dev/null 9>&-
second cmd /c exit </dev/null >/dev/null 2>&1
trap 'WINEPREFIX=$SECOND wineserver -k 2>/dev/null' EXIT
second regsvr32 /s "$(winpath "$LEXIVOX")" </dev/null >/dev/null 2>&1 ||
  fail "regsvr32 in the second prefix failed"

rm -rf "$WORK"
mkdir -p "$WORK/lists"
LISTS=$WORK/lists LIST=$WORK/lists/list.dic

echo "== a turn held in the first prefix holds up an updater of the second"
first "$(winpath "$ADDER")" "$(winpath "$LIST")" "$(winpath "$WORK/held")" --hold-until \
  "$(winpath "$WORK/release")" </dev/null &
holder=$!
if wait_file "$WORK/held" 30; then
  touch "$WORK/go"
  second "$(winpath "$ADDER")" "$(winpath "$LIST")" "$(winpath "$WORK/go")" x 1 </dev/null &
  waiter=$!
  sleep 1
  if kill -0 "$waiter" 2>/dev/null; then
    echo "the second prefix's updater waits"
  else
    fail "the second prefix's updater did not wait for the first prefix's turn"
  fi
  [ -e "$LIST" ] && fail "the list was made while the first prefix held the turn"
  touch "$WORK/release"
  wait "$holder" || fail "the holder ended with $?"
  wait "$waiter" || fail "the waiting updater ended with $?"
  [ "$(stat -c %s "$LIST" 2>/dev/null)" = 25 ] || fail "the waiting updater's word is missing"
  rm -f "$LIST"
else
  kill "$holder" 2>/dev/null
  fail "the holder never took the turn"
fi

echo "== two script clients, one in each prefix, add $COUNT words each"
rm -f "$WORK/go"
first cscript //nologo "$(winpath "$SCRIPT")" "$(winpath "$LISTS")" a "$COUNT" \
  "$(winpath "$WORK/go")" </dev/null >"$WORK/a.out" 2>&1 &
client_a=$!
second cscript //nologo "$(winpath "$SCRIPT")" "$(winpath "$LISTS")" b "$COUNT" \
  "$(winpath "$WORK/go")" </dev/null >"$WORK/b.out" 2>&1 &
client_b=$!
sleep 0.5  # both hosts up and waiting
start=$(date +%s.%N)
touch "$WORK/go"
wait "$client_a" || fail "the first prefix's client ended with $?"
wait "$client_b" || fail "the second prefix's client ended with $?"
end=$(date +%s.%N)
for side in a b; do
  out=$(tr -d '\r' <"$WORK/$side.out")
  [ "$out" = "added $COUNT" ] || fail "client $side printed: $(head -5 <<<"$out") ..."
done
echo "both done in $(awk "BEGIN { printf \"%.1f\", $end - $start }") s"

for i in $(seq 0 $((COUNT - 1))); do printf 'a%d\nb%d\n' "$i" "$i"; done | LC_ALL=C sort \
  >"$WORK/expected"
first "$(winpath "$DICTOOL")" dump "$(winpath "$LIST")" </dev/null | tr -d '\r' >"$WORK/actual"
if cmp -s "$WORK/expected" "$WORK/actual"; then
  echo "the list holds all $((2 * COUNT)) words once, in byte order"
else
  fail "the list is not the $((2 * COUNT)) words once each in byte order:" \
    "$(wc -l <"$WORK/actual") lines, $(sort "$WORK/actual" | uniq -d | wc -l) repeated," \
    "$(comm -23 "$WORK/expected" <(LC_ALL=C sort -u "$WORK/actual") | wc -l) missing"
fi
[ "$(stat -c %s "$LIST")" = $((2 * COUNT * 25)) ] || fail "the list's size is $(stat -c %s "$LIST")"
left=$(ls "$LISTS" | grep -v -x -e list.dic -e Verbarium.lock)
[ -z "$left" ] || fail "files left in the folder: $(head -5 <<<"$left") ..."

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "two prefixes: all checks passed"
