#!/usr/bin/env bash
# ./dev package: the steps to the packages. Installs what they need, builds both Windows
# targets and the Russian main list with its terms (the installer and the zip carry both), then
# package.sh makes build/dist/Verbarium-<version>-setup.msi and build/dist/Verbarium-<version>.zip
# (signed when VB_SIGN_PFX names a certificate), and deb.sh the .deb from the native build that
# the list was made with.
set -euo pipefail
# shellcheck source=tools/dev/common.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../dev" && pwd)/common.sh"
deps package
build_one win64
build_one win32
"$ROOT/tools/dictionary/make_list.sh" ru_RU
echo "== package"
bash "$ROOT/tools/package/package.sh" "$ROOT" "$BUILD_ROOT/win64" "$BUILD_ROOT/win32" \
  "$BUILD_ROOT/dictionaries" "$BUILD_ROOT/dist"
bash "$ROOT/tools/package/deb.sh" "$BUILD_ROOT/native" "$BUILD_ROOT/dictionaries" "$BUILD_ROOT/dist"
