#!/usr/bin/env bash
# dictool.exe takes the main list the installer recorded (HKLM\SOFTWARE\Verbarium, value
# MainDictionary, in the 64-bit view) when neither -m nor VERBARIUM_MAIN names one, as the second
# class starts with it; without it, it says where it looked. Under Wine, writing the build
# prefix's registry (so it runs alone): installed_list_test.sh <dictool.exe> <wine-run>
set -u
TOOL=$1
RUNNER=$2
WORK=$(mktemp -d)
KEY='HKLM\SOFTWARE\Verbarium'
forget() { $RUNNER reg delete "$KEY" /v MainDictionary /f /reg:64 >/dev/null 2>&1; }
trap 'forget; rm -rf "$WORK"' EXIT
cd "$WORK"
unset VERBARIUM_MAIN VERBARIUM_CUSTOM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
tool() { $RUNNER "$TOOL" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }

printf '%s\n' молоко мир | tool build main.dic >/dev/null || fail "build main.dic"
path=$($RUNNER winepath -w "$WORK/main.dic" | tr -d '\r')
$RUNNER reg add "$KEY" /v MainDictionary /t REG_SZ /d "$path" /f /reg:64 >/dev/null 2>&1 ||
  fail "reg add"

out=$(echo 'молоко малоко' | tool check)
rc=$?
[ "$rc" -eq 1 ] && [ "$out" = "<stdin>:1:8: малоко" ] || fail "check with the recorded list: $rc [$out]"
out=$(echo 'малоко' | tool -a | sed -n 2p)
[[ $out == "& малоко 1 0: молоко" ]] || fail "-a with the recorded list: [$out]"
# -m and VERBARIUM_MAIN come first.
printf '%s\n' малоко | tool build other.dic >/dev/null
out=$(echo 'малоко' | tool check -m other.dic)
[ $? -eq 0 ] || fail "-m other.dic: [$out]"
out=$(echo 'малоко' | VERBARIUM_MAIN=other.dic tool check)
[ $? -eq 0 ] || fail "VERBARIUM_MAIN=other.dic: [$out]"

forget
out=$(echo 'молоко' | tool check)
rc=$?
[ "$rc" -eq 2 ] && grep -q 'HKLM\\SOFTWARE\\Verbarium' <<<"$out" || fail "no list recorded: $rc [$out]"
tool --help | grep -q 'MainDictionary' || fail "--help does not say where the tool looks"

[ "$failures" -eq 0 ] && echo "installed list: all passed"
exit $((failures > 0))
