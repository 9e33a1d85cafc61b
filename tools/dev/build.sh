# shellcheck shell=bash
# The build trees: each target's configure flags, configuring and building a tree, and the
# format check. Sourced by tools/dev/common.sh.

# The configure flags of each build tree.
flags_of() {
  case "$1" in
    native) ;;
    asan) echo -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DVB_SANITIZE=ON ;;
    win64) echo -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" ;;
    win32) echo -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake" ;;
    bench) echo -DVB_BUILD_BENCH=ON -DVB_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release ;;
    fuzz) echo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVB_SANITIZE=ON -DVB_FUZZER=ON ;;
    *) echo "unknown target: $1" >&2; exit 2 ;;
  esac
}

# configure <target>: configures the build tree, again from scratch when its flags (or the
# compiler variables CMake reads only on the first run) differ from those it was made with.
configure() {
  local t=$1 dir=$BUILD_ROOT/$1 flags given
  given=$(flags_of "$t") || exit 2  # an unknown target makes no tree
  read -r -a flags <<<"$given"
  local stamp
  stamp=$(printf '%s\n' "${flags[@]}" "CC=${CC:-}" "CXX=${CXX:-}" "CFLAGS=${CFLAGS:-}" \
                        "CXXFLAGS=${CXXFLAGS:-}" "LDFLAGS=${LDFLAGS:-}")
  if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$dir/configure.flags" 2>/dev/null)" = "$stamp" ]
  then
    return 0
  fi
  echo "== configure $t"
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles" "$dir/configure.flags"
  cmake -S "$ROOT" -B "$dir" "${flags[@]}" >/dev/null
  printf '%s\n' "$stamp" >"$dir/configure.flags"
}

build_one() {
  local t=$1
  echo "== build $t"
  configure "$t"
  local log=$BUILD_ROOT/$t/build.log
  if ! cmake --build "$BUILD_ROOT/$t" -j "$JOBS" >"$log" 2>&1; then
    grep -E 'error|Error' "$log" | head -40 >&2; echo "build $t failed; see $log" >&2; exit 1
  fi
  grep -E 'warning:' "$log" | sort -u >&2 || true
}

# The sources the format check and ./dev format take: every C++ file git knows or would add.
format_files() {
  (cd "$ROOT" && git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
}

format_check() {
  echo "== format"
  local files out
  mapfile -t files < <(format_files)
  if ! out=$(cd "$ROOT" && clang-format --dry-run -Werror "${files[@]}" 2>&1); then
    printf '%s\n' "$out" | head -30 >&2
    echo "format: not clang-format clean; ./dev format fixes it" >&2
    return 1
  fi
}
