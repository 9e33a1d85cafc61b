# Shared by selfcheck.sh and the end-to-end test: a private Wine prefix with the code page 1251
# locale, the server's registration, the dictionary folder, and Probavel started and driven.
# Source it after setting WINEPREFIX, and VB_WINE_LOADER to the loader of the programs' bitness
# (/usr/lib/wine/wine for 32-bit ones; the 64-bit loader when unset); every function fails
# (non-zero) rather than exits. The prefix is a 64-bit one, which runs 32-bit programs too.

WINE64=/usr/lib/wine/wine64
VB_WINE_LOADER=${VB_WINE_LOADER:-$WINE64}
# Wine's memory manager still reports its errors, and the loaders run without address-space
# randomization: both for the reason in cmake/wine-run.in.
export WINEDEBUG=-all,err+virtual WINEDLLOVERRIDES="mscoree,mshtml="
wine64() { env LC_ALL=ru_RU.UTF-8 setarch -R "$WINE64" "$@"; }
winrun() { env LC_ALL=ru_RU.UTF-8 setarch -R "$VB_WINE_LOADER" "$@"; }

# A Windows path (drive Z: is the root of the Unix file system in a new prefix).
winpath() { local p; p=$(realpath -m "$1"); printf 'Z:%s' "${p//\//\\}"; }

# install_fonts: Wine's own TrueType fonts into the prefix's Fonts folder, where Windows keeps
# its fonts: Marlett draws the title bar's buttons and the scroll arrows, Tahoma is the dialog
# font. Debian ships them in fonts-wine (/usr/share/wine/fonts), a folder this Wine does not
# search by itself; without them the buttons show the letters "0 1 r".
install_fonts() {
  local src fonts=$WINEPREFIX/drive_c/windows/Fonts
  for src in /usr/share/wine/fonts /usr/lib/x86_64-linux-gnu/wine/fonts; do
    [ -f "$src/marlett.ttf" ] && break
  done
  [ -f "$src/marlett.ttf" ] || { echo "marlett.ttf not found (package fonts-wine)" >&2; return 1; }
  mkdir -p "$fonts" && cp -n "$src"/*.ttf "$fonts"/
}

# prefix_up [graphics]: creates the prefix if needed and brings its services up. With
# "null" windows are made without a display; with "desktop" they go into an 800x600 virtual
# desktop with title bars, drawn with Wine's own fonts.
prefix_up() {
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine64 wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
  fi
  # The graphics settings are read when the prefix's services start: set them, then restart.
  wineserver -p
  case "${1:-}" in
    null)
      wine64 reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f ;;
    desktop)
      install_fonts
      wine64 reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f
      wine64 reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
        wine64 reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f ;;
  esac </dev/null >/dev/null 2>&1
  wineserver -k
  wineserver -w
  wineserver -p
  winrun cmd /c exit </dev/null >/dev/null 2>&1 || true
}
prefix_down() { wineserver -k 2>/dev/null || true; }

register_server() { winrun regsvr32 /s "$(winpath "$1")" </dev/null >/dev/null 2>&1; }
unregister_server() { winrun regsvr32 /s /u "$(winpath "$1")" </dev/null >/dev/null 2>&1; }

# make_dictionaries <dictool.exe> <folder>: the folder holds the main list of the numbers 1 to
# 10000 and no other word list (the lock file Verbarium.lock, no list, may stay).
make_dictionaries() {
  local tool=$1 folder=$2
  mkdir -p "$folder" || return 1
  rm -rf "$folder"/*.dic "$folder"/*.DIC
  (cd "$folder" && seq 1 10000 | winrun "$tool" build main.dic) || return 1
  [ "$(stat -c %s "$folder/main.dic")" -eq 250000 ]
}

# start_probavel <Probavel.exe> <folder>: starts it in the background; PROBAVEL_PID is the
# Wine loader's process, which ends with the program.
start_probavel() {
  winrun "$1" "/dictionaries:$(winpath "$2")" </dev/null >/dev/null 2>&1 &
  PROBAVEL_PID=$!
}

# wait_exit <pid> <seconds>: waits for the process to end; its exit code, or 124 after the
# time is up (the process is then killed).
wait_exit() {
  local pid=$1 left=$(($2 * 10))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$left" -le 0 ]; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      return 124
    fi
    sleep 0.1
    left=$((left - 1))
  done
  wait "$pid"
}

# expected_lines <expected.txt> <folder>: the expected lines with the folder's paths filled in.
expected_lines() {
  local folder main cust temp line
  folder=$(winpath "$2")
  main="$folder\\main.dic" cust="$folder\\cust.dic" temp="$folder\\custtemp.dic"
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line//\{main\}/$main}
    line=${line//\{cust\}/$cust}
    line=${line//\{temp\}/$temp}
    printf '%s\n' "$line"
  done <"$1"
}
