# shellcheck shell=bash
# Sourced by ./dev and by the scripts it runs: the source root, the build root (VB_BUILD_ROOT),
# the number of build and test jobs (VB_JOBS), and the steps they share.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_ROOT=${VB_BUILD_ROOT:-$ROOT/build}
JOBS=${VB_JOBS:-$(nproc)}
# shellcheck source=tools/dev/packages.sh
. "$ROOT/tools/dev/packages.sh"
# shellcheck source=tools/dev/build.sh
. "$ROOT/tools/dev/build.sh"
# shellcheck source=tools/dev/wine.sh
. "$ROOT/tools/dev/wine.sh"
