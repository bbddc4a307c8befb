# Bash completion for ql3, ql3maint and ql3cfg: the options each program's
# --help lists (its long options and its /options), directories after
# --init and tag files after --random.

_ql3_options() {
  "$1" --help 2>/dev/null | sed -n 's;^  \(--[a-z0-9-]*\|/[A-Za-z0-9]*\).*;\1;p'
}

_ql3() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  local IFS=$'\n'
  case $prev in
    --init)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -d -- "$cur"))
      return
      ;;
    --random)
      # The tag file may be left out: options are offered beside the files.
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.[Tt][Aa][Gg]' -- "$cur"))
      ;;
  esac
  if [[ -z $cur || $cur == -* || $cur == /* ]]; then
    COMPREPLY+=($(compgen -W "$(_ql3_options "$1")" -- "$cur"))
  fi
}

complete -F _ql3 ql3 ql3maint ql3cfg
