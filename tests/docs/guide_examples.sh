#!/usr/bin/env bash
# The dictool examples of docs/word-lists.md, run as written, in order, in a folder of small
# fixtures (a list made from the samples' words, a custom list, a letter, a note that is no
# list):
#
#   guide_examples.sh <dictool> <source root> <work dir>
#
# - an example shown with its answer ("$ dictool ..." and the lines under it) prints that
#   answer; the page wraps long lines, so runs of white space compare as one space;
# - every other line of a block of dictool commands runs and ends with 0 or 1 (2, wrong usage,
#   or 3, a refusal, is a command that no longer runs as written); the page's comments and
#   asides after a command are not part of it;
# - the block that makes the Russian list by hand runs when unmunch and the system's Russian
#   dictionary are there, and its list must then pass verify.
set -u
DICTOOL=$(realpath "$1") ROOT=$(realpath "$2") WORK=$(realpath -m "$3")
PAGE=$ROOT/docs/word-lists.md
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$WORK"
mkdir -p "$WORK/bin"
ln -s "$DICTOOL" "$WORK/bin/dictool"
export PATH=$WORK/bin:$PATH
unset VERBARIUM_MAIN VERBARIUM_CUSTOM
cd "$WORK" || exit 1
cp "$ROOT/samples/data/words.txt" words.txt
iconv -f utf-8 -t cp1251 words.txt >words-1251.txt
dictool build ru_RU.dic words.txt && printf 'Verbarium\n' | dictool build custom.dic ||
  { echo "FAIL: could not make the fixtures"; exit 1; }
# Its records 1 and 2 begin with bytes over 24, and one more fault follows.
printf 'Надо купить хлеб, молоко и сыр\n' >notes.txt
letter() {
  if [ "$1" = cp1251 ]; then
    printf 'Карова даёт малоко.\n' | iconv -f utf-8 -t cp1251 >letter.txt
  else
    printf 'Карова даёт малоко.\n' >letter.txt
  fi
}

# The page's code blocks, one line each: "B" at a block's start, then "L<TAB>line".
blocks=$(awk '/^    / { if (!on) print "B"; on = 1; print "L\t" substr($0, 5); next }
              { on = 0 }' "$PAGE")
ran=0 shown=0
run_block() {
  local lines=("$@") line i command expected
  case "${lines[0]}" in dictool\ * | \$\ dictool\ * | iconv\ *) ;; *) return ;; esac
  if [ "${lines[0]%% *}" = iconv ]; then
    if ! command -v unmunch >/dev/null || [ ! -f /usr/share/hunspell/ru_RU.aff ]; then
      echo "(no unmunch or Russian dictionary here: the block made by hand is not run)"
      return
    fi
    bash -e -c "$(printf '%s\n' "${lines[@]}")" >/dev/null 2>&1 ||
      fail "the block that makes the Russian list by hand failed"
    dictool verify ru_RU.dic >/dev/null || fail "the list made by hand is not sound"
    dictool build --force ru_RU.dic words.txt
    ran=$((ran + 1))
    return
  fi
  if [ "${lines[0]:0:2}" = '$ ' ]; then
    command=${lines[0]:2} expected=$(printf '%s ' "${lines[@]:1}" | tr -s ' \t' ' ')
    case "$expected" in *cp1251*) letter cp1251 ;; *) letter utf-8 ;; esac
    local file
    file=$(grep -o '/usr/share/hunspell/[^ ]*' <<<"$command")
    if [ -n "$file" ] && [ ! -f "$file" ]; then
      echo "(no $file here: '$command' is not run)"
      return
    fi
    local out
    out=$(eval "$command" 2>&1 | tr -s ' \t\n' '   ')
    [ "${out% }" = "${expected% }" ] ||
      fail "'$command' printed:"$'\n'"$out"$'\n'"the page shows:"$'\n'"$expected"
    shown=$((shown + 1))
    return
  fi
  letter utf-8
  for line in "${lines[@]}"; do
    command=$(sed -E 's/[[:space:]]+(#|\().*$//' <<<"$line")
    eval "$command" >/dev/null 2>"$WORK/err"
    local rc=$?
    [ "$rc" -le 1 ] || fail "'$command' exited $rc: $(cat "$WORK/err")"
    ran=$((ran + 1))
  done
}
current=()
while IFS= read -r record; do
  if [ "$record" = B ]; then
    [ ${#current[@]} -eq 0 ] || run_block "${current[@]}"
    current=()
  else
    current+=("${record#L	}")
  fi
done <<<"$blocks"
[ ${#current[@]} -eq 0 ] || run_block "${current[@]}"

[ "$ran" -ge 10 ] && [ "$shown" -ge 2 ] || fail "only $ran commands and $shown answers found"
[ "$failures" -eq 0 ] || exit 1
echo "word-lists.md: $ran commands ran, $shown answers as shown"
