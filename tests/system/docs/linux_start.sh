#!/usr/bin/env bash
# The README's Linux start, run as written in a fresh copy of the source tree:
#
#   linux_start.sh <source root> <work dir>
#
# Each line of the start's first block runs in one shell, in order, from the copy's root. A
# dictool line must print exactly its comment; any other line must succeed and make the build/
# and ~/ paths its comment names (the home is one of the test's own). A start that needs a file nothing makes, a command renamed, or
# an answer that changed fails here as it would for a new user.
set -u
ROOT=$(realpath "$1") WORK=$(realpath -m "$2")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$WORK"
mkdir -p "$WORK/tree"
tar -C "$ROOT" --exclude=./build --exclude=./.git -cf - . | tar -C "$WORK/tree" -xf -
steps=$(awk '/^## Start on Linux/ { on = 1; next }
             on && /^    / { print substr($0, 5); found = 1; next }
             found { exit }' "$ROOT/README.md")
[ -n "$steps" ] || { echo "FAIL: no Linux start in the README"; exit 1; }

cd "$WORK/tree" || exit 1
# A home of its own, where the start installs the tool.
mkdir -p "$WORK/home"
export HOME=$WORK/home
unset VB_BUILD_ROOT VERBARIUM_MAIN VERBARIUM_CUSTOM
while IFS= read -r line; do
  command=$(sed -E 's/[[:space:]]+# .*$//' <<<"$line")
  comment=$(sed -nE 's/^.*[[:space:]]# (.*)$/\1/p' <<<"$line")
  echo "\$ $command"
  eval "$command" >"$WORK/out" 2>"$WORK/err" </dev/null
  rc=$?
  case "$command" in
    dictool\ *)
      [ "$(cat "$WORK/out")" = "$comment" ] ||
        fail "'$command' printed:"$'\n'"$(cat "$WORK/out" "$WORK/err")"$'\n'"its comment: $comment" ;;
    *)
      [ "$rc" -eq 0 ] || fail "'$command' exited $rc:"$'\n'"$(tail -20 "$WORK/out" "$WORK/err")"
      for path in $(grep -oE '(build|~)/[^ ,;]*' <<<"$comment"); do
        [ -e "${path/#\~/$HOME}" ] || fail "'$command' made no $path"
      done ;;
  esac
done <<<"$steps"

[ "$failures" -eq 0 ] || exit 1
echo "the README's Linux start: every line as its comment says"
cd / && rm -rf "$WORK"
