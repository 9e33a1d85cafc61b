# shellcheck shell=bash
# deps: installs the Debian packages that the targets need and that are missing. Sourced by
# tools/dev/common.sh.

# shellcheck disable=SC2034 # the lists are read by name, in packages_of
# The Debian packages each target needs, so that a build installs only its own. A native build
# and its tests need a compiler, CMake and googletest, the format check clang-format, the
# test of ./dev dictionary's pipeline hunspell's tools, and the test of the ispell pipe Emacs.
PACKAGES_native=(cmake g++ make googletest clang-format hunspell hunspell-tools emacs-nox)
PACKAGES_asan=("${PACKAGES_native[@]}")
# The Windows builds: the cross compilers, widl, googletest's sources, and Wine (with its 32-bit
# half, from the i386 architecture) to run their tests; Xvfb, x11-apps, imagemagick and Wine's
# fonts for the self-check in a real window; a Russian locale for Cyrillic file names under Wine.
PACKAGES_windows=(cmake make googletest clang-format mingw-w64 mingw-w64-tools libwine-dev wine
                  wine64 wine32:i386 locales xvfb x11-apps imagemagick fonts-wine)
PACKAGES_win64=("${PACKAGES_windows[@]}")
PACKAGES_win32=("${PACKAGES_windows[@]}")
# ./dev dictionary: the native tool, unmunch and the Russian dictionary; the English word lists
# of growing size whose tiers tell how common an English word is (tools/dictionary/rank_file.sh).
PACKAGES_dictionary=("${PACKAGES_native[@]}" hunspell-ru wamerican-small wamerican wamerican-large
                     wamerican-huge wamerican-insane wbritish-small wbritish wbritish-large
                     wbritish-huge wbritish-insane)
# The installer and the zip, which carry the Russian list and the guide (made HTML by
# cmark-gfm), and their test.
# The signatures (osslsigncode) and the test's throwaway certificate (openssl); the .deb's
# dependencies (dpkg-shlibdeps).
PACKAGES_package=("${PACKAGES_windows[@]}" "${PACKAGES_dictionary[@]}" msitools wixl zip unzip
                  osslsigncode openssl dpkg-dev cmark-gfm)
# The benchmarks, their peers, the dictionary they are measured on, and the chart.
PACKAGES_bench=(cmake g++ make libbenchmark-dev pkg-config libhunspell-dev hunspell hunspell-ru
                hunspell-en-us hunspell-tools aspell aspell-ru aspell-en gnuplot-nox
                "${PACKAGES_dictionary[@]}")
PACKAGES_fuzz=(clang libclang-rt-14-dev "${PACKAGES_native[@]}" "${PACKAGES_windows[@]}")

# What ./dev test of every target needs, and the benchmark library.
PACKAGES_all=("${PACKAGES_native[@]}" "${PACKAGES_package[@]}" hunspell-ru libbenchmark-dev)

# packages_of TARGET...: the packages of those targets, each once.
packages_of() {
  local t p all=()
  for t in "$@"; do
    local -n list="PACKAGES_$t"
    all+=("${list[@]}")
  done
  for p in "${all[@]}"; do echo "$p"; done | awk '!seen[$0]++'
}

as_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing: $*; run ./dev deps as root" >&2
    exit 1
  fi
}

# deps TARGET... [-- PACKAGE...]: installs what those targets need that is missing (with the
# i386 architecture only for a Windows target, whose Wine has a 32-bit half, and the
# ru_RU.UTF-8 locale that Wine needs), and any PACKAGE named after "--".
deps() {
  export DEBIAN_FRONTEND=noninteractive
  local targets=() packages=() updated=
  while [ $# -gt 0 ] && [ "$1" != -- ]; do targets+=("$1"); shift; done
  [ "${1:-}" = -- ] && shift
  mapfile -t packages < <(packages_of "${targets[@]}")
  packages+=("$@")
  if printf '%s\n' "${packages[@]}" | grep -q ':i386$' &&
    ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root "the i386 architecture (for wine32)"
    echo "== adding the i386 architecture"
    dpkg --add-architecture i386
    apt-get update -qq
    updated=1
  fi
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    as_root "${missing[*]}"
    echo "== installing: ${missing[*]}"
    [ -n "$updated" ] || apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
  # Wine converts Unix file names with the C library's locale: Cyrillic names need it generated.
  if printf '%s\n' "${packages[@]}" | grep -qx wine &&
    ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    as_root "the ru_RU.UTF-8 locale"
    echo "== generating the ru_RU.UTF-8 locale"
    grep -q '^# *ru_RU.UTF-8 UTF-8' /etc/locale.gen &&
      sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
  fi
}
