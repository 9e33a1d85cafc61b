# shellcheck shell=bash
# The Wine loaders and each Windows build's private prefix. Sourced by tools/dev/common.sh.
WINE32=/usr/lib/wine/wine
WINE64=/usr/lib/wine/wine64

loader_of() { if [ "$1" = win32 ]; then echo "$WINE32"; else echo "$WINE64"; fi; }

# A Windows build's private Wine prefix (a 64-bit one, which runs 32-bit programs too): made on
# first use, kept in the build tree. Its services are brought up before the tests start. Wine's
# memory manager still reports its errors: a program Wine cannot start then says why.
wine_env() {
  export WINEPREFIX=$BUILD_ROOT/$1/wineprefix WINEDEBUG=-all,err+virtual
  export WINEDLLOVERRIDES="mscoree,mshtml="
}
# unrandomized <command...>: the command, and every Wine program it starts, without address-space
# randomization, which can make Wine fail to start a program (the reason is in wine-run.in).
unrandomized() { setarch -R "$@"; }
wine_up() {
  wine_env "$1"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== creating Wine prefix $WINEPREFIX"
    unrandomized env LC_ALL=ru_RU.UTF-8 "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
  fi
  wineserver -p 2>/dev/null || true  # already persistent: fine
  # One detached program brings the background services up before the tests start.
  unrandomized env LC_ALL=ru_RU.UTF-8 "$(loader_of "$1")" cmd /c exit </dev/null >/dev/null 2>&1 ||
    true
}
wine_down() { wine_env "$1"; wineserver -k 2>/dev/null || true; }
