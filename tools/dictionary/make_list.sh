#!/usr/bin/env bash
# ./dev dictionary: a main word list from a Hunspell dictionary.
#
#   make_list.sh [NAME [DIC AFF]]
#
# Makes build/dictionaries/NAME.dic (default ru_RU) from DIC and AFF (default
# /usr/share/hunspell/NAME.dic and .aff) with hunspell_list.sh and the native dictool, and
# NAME.license.txt beside it with the dictionary's terms. A system dictionary that is missing
# comes with its package, installed as the other packages are.
set -euo pipefail
# shellcheck source=tools/dev/common.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../dev" && pwd)/common.sh"

# The Debian package that holds the Hunspell dictionary NAME: hunspell-en-us for en_US,
# hunspell-ru for ru_RU.
hunspell_package() {
  local lower=${1,,} p
  for p in "hunspell-${lower//_/-}" "hunspell-${lower%%_*}"; do
    if apt-cache show "$p" >/dev/null 2>&1; then echo "$p"; return 0; fi
  done
  return 1
}

# A main word list from a Hunspell dictionary: every form, in code page 1251.
dictionary() {
  local name=${1:-ru_RU}
  local dic=${2:-/usr/share/hunspell/$name.dic} aff=${3:-/usr/share/hunspell/$name.aff}
  if [ $# -lt 2 ] && [ ! -f "$dic" ]; then
    local package
    if ! package=$(hunspell_package "$name"); then
      echo "dictionary $name: $dic is missing, and no package hunspell-* offers it;" \
        "name the files: ./dev dictionary $name DIC AFF" >&2
      exit 1
    fi
    if [ "$(id -u)" -ne 0 ]; then
      echo "dictionary $name: $dic is missing: install the package $package" \
        "(sudo apt-get install $package), or run ./dev dictionary $name as root" >&2
      exit 1
    fi
    deps native -- "$package"
    if [ ! -f "$dic" ]; then
      echo "dictionary $name: the package $package has no $dic; its dictionaries:" \
        "$(dpkg -L "$package" | grep '\.dic$' | tr '\n' ' ')" >&2
      exit 1
    fi
  fi
  build_one native
  echo "== dictionary $name"
  "$ROOT/tools/dictionary/hunspell_list.sh" "$BUILD_ROOT/native/tools/dictool/dictool" \
    "$dic" "$aff" "$BUILD_ROOT/dictionaries/$name.dic"
  "$ROOT/tools/dictionary/rank_file.sh" "$BUILD_ROOT/native/tools/dictionary/rank_file" "$name" "$BUILD_ROOT/dictionaries/$name.dic"
  licence "$name" "$dic" >"$BUILD_ROOT/dictionaries/$name.license.txt"
}

# The terms of the dictionary a list is made from, as its package states them: the paragraphs
# of its copyright file about that dictionary's folder (the whole file when none names it), led
# by what was made of it, since the list is a changed form of the dictionary.
licence() {
  local name=$1 dic=$2 package copyright version
  echo "$name.dic, a word list of Verbarium, is made from the Hunspell dictionary $(basename "$dic")"
  echo "and its affix file: every form that the affix rules give, in code page 1251, sorted in"
  echo "byte order. It is a modified version of that dictionary."
  if ! package=$(dpkg-query -S "$(realpath "$dic")" 2>/dev/null | head -1 | cut -d: -f1); then
    echo
    echo "The dictionary came from $dic; its terms were not found on the machine that made the list."
    return 0
  fi
  version=$(dpkg-query -W -f='${Version}' "$package")
  copyright=/usr/share/doc/$package/copyright
  echo "The dictionary comes from the Debian package $package $version, whose terms for it follow."
  echo
  [ -f "$copyright" ] || { echo "(the package has no copyright file)"; return 0; }
  # The header paragraph, then those whose Files name the dictionary's folder or its files.
  local terms
  terms=$(awk -v RS= -v ORS='\n\n' -v dir="/$name/*" -v lang="/${name%%_*}/*" -v file="/$(basename "$dic")" '
    NR == 1 { print; next }
    /^Files:/ { files = $0; sub(/\n[A-Z][a-z-]+:.*/, "", files)
                if (index(files, dir) || index(files, lang) || index(files, file)) { print; found = 1 } }
    END { exit !found }' "$copyright") || terms=$(cat "$copyright")
  printf '%s\n' "$terms"
}

# The Russian dictionary's package and the English tiers; another dictionary() installs itself.
deps dictionary
dictionary "$@"
