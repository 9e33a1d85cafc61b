# shellcheck shell=bash
# The test runs of ./dev test and ./dev stress: each build tree's ctest suites, then the system
# suites that take both Windows builds together. Sourced by ./dev after tools/dev/common.sh.
SYSTEM_TESTS=$ROOT/tests/system

# run_ctest <target> [ctest arguments...]
run_ctest() {
  local t=$1 rc=0 run=()
  shift
  echo "== test $t"
  case "$t" in
    win64|win32) wine_up "$t"; run=(unrandomized) ;;
    asan)
      export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
      export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} ;;
  esac
  (cd "$BUILD_ROOT/$t" && "${run[@]}" ctest -j "$JOBS" --output-on-failure --timeout 600 "$@") ||
    rc=1
  case "$t" in win64|win32) wine_down "$t" ;; esac
  release_immutable "$BUILD_ROOT/$t/wineprefix/drive_c/users" "${TMPDIR:-/tmp}"/vbt*
  return $rc
}

# The read-only tests make a file immutable for root and clear the flag when they end; a test
# killed on the way (a timeout) leaves it set, and then nothing can delete the file or the build
# tree. Clears the flag on every file under the folders given.
release_immutable() {
  local dir
  command -v lsattr >/dev/null || return 0
  for dir in "$@"; do
    [ -d "$dir" ] || continue
    # Lines of files are "<flags> <path>" (the path may hold spaces); folder headers are not.
    lsattr -R "$dir" 2>/dev/null |
      awk '$1 ~ /^[-a-zA-Z]+$/ && $1 ~ /i/ { sub(/^[^ ]+ /, ""); print }' |
      xargs -r -d '\n' chattr -i 2>/dev/null || true
  done
}

# Both Windows builds together: the side-by-side prefix and the installer; then the README's
# Linux start, which builds a tree of its own.
run_both() {
  local rc=0
  echo "== test both Windows builds in one prefix"
  unrandomized bash "$SYSTEM_TESTS/wow64/side_by_side.sh" "$BUILD_ROOT/win64" "$BUILD_ROOT/win32" \
    "$BUILD_ROOT/wow64" || rc=1
  # The installer test installs the package that the signing test signed with its throwaway
  # certificate: a signed MSI and signed libraries install and register as unsigned ones do.
  # Both packages carry the Russian list.
  "$ROOT/tools/dictionary/make_list.sh" ru_RU || exit 1
  echo "== test the signed package"
  bash "$SYSTEM_TESTS/package/sign_test.sh" "$ROOT" "$BUILD_ROOT" "$BUILD_ROOT/sign" || rc=1
  echo "== test the installer"
  unrandomized bash "$SYSTEM_TESTS/package/msi_test.sh" "$ROOT" "$BUILD_ROOT" "$BUILD_ROOT/msi" \
    "$BUILD_ROOT/sign/dist" || rc=1
  echo "== test the Debian package"
  bash "$SYSTEM_TESTS/package/deb_test.sh" "$ROOT" "$BUILD_ROOT/native" "$BUILD_ROOT/dictionaries" \
    "$BUILD_ROOT/deb" || rc=1
  echo "== test the README's Linux start in a fresh copy"
  bash "$SYSTEM_TESTS/docs/linux_start.sh" "$ROOT" "$BUILD_ROOT/linux_start" || rc=1
  return $rc
}

# run_stress <target> [ctest arguments...]: the multi-process suites with their full counts,
# one at a time, and only the lines that give their figures.
run_stress() {
  local t=$1
  shift
  VB_STRESS=full run_ctest "$t" -R '^(Kill|Writers|Readers)Suite[.]' -j 1 -V "$@" |
    grep -E '^[0-9]+: (kill|writers|readers) suite|^[0-9]+:   |tests passed|Failed|FAILED' ||
    return 1
  [ "${PIPESTATUS[0]}" -eq 0 ]
}
