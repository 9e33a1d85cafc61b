# bash completion for dictool: its commands, each command's options, and file names where a
# list, a text or a file is wanted.
_dictool() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local commands="build dump verify add remove merge check suggest ispell help"
  if [ "$COMP_CWORD" -eq 1 ]; then
    case "$cur" in
      -*) COMPREPLY=($(compgen -W "--help -a -l -v -vv" -- "$cur")) ;;
      *) COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
    esac
    return 0
  fi
  local command=${COMP_WORDS[1]} options=
  case "$command" in
    build) options="--encoding --skipped --empty --force" ;;
    add) options="--force" ;;
    merge) options="--remove-source --force" ;;
    remove) options="--ignore-case --force" ;;
    check)
      options="-m -c --ignore-case --skip-numbers --skip-caps --suggest -n --positional --encoding" ;;
    suggest) options="-m -c -n --positional" ;;
    ispell|-*) options="-a -l -v -vv -d -p -i" ;;
    help) COMPREPLY=($(compgen -W "$commands" -- "$cur")); return 0 ;;
  esac
  case "$prev" in
    --encoding|-i)
      local encodings="utf-8 utf-16le utf-16be utf-16 cp1251 koi8-r koi8-u iso-8859-5 cp866"
      COMPREPLY=($(compgen -W "$encodings mac-cyrillic latin1 cp1252" -- "$cur"))
      return 0 ;;
    -n) return 0 ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
  return 0
}
complete -o filenames -F _dictool dictool
