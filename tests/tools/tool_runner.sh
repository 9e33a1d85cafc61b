# shellcheck shell=bash
# What the tool's script tests share, sourced after they set TOOL, RUNNER (the Wine loader
# wrapper for the Windows build, or empty) and WORK:
#   fail MESSAGE   counts a failure and says it
#   tool ARGS...   runs the tool; the Windows build writes CRLF, so CRs are dropped (from
#                  standard error too, kept in $WORK/stderr); its exit code is the tool's
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
tool() {
  $RUNNER "$TOOL" "$@" 2>"$WORK/stderr" | tr -d '\r'
  local rc=${PIPESTATUS[0]}
  sed -i 's/\r$//' "$WORK/stderr"
  return "$rc"
}
