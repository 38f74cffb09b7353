# shellcheck shell=bash
# How the scripts that install or remove packages run apt as root: directly
# when run as root, else through sudo, without a password where sudo lets it,
# else after asking for one on the terminal. Where neither works (no sudo,
# sudo refused, or sudo needs a password and there is no terminal to ask on,
# as when an editor or a file manager runs the script), it says why and what
# to do next, on the terminal and in the log the calling script named, and
# ends the script with exit status 1. Sourced after steps.sh.
#
#   as_root_open NAME WHAT   sets the array as_root to the command prefix;
#                            NAME leads the messages, WHAT says what root is
#                            needed for ("to install cmake ninja-build")

as_root_refuse() {  # NAME WHAT REASON
  local top=${STEPS_COMMAND:-scripts/$1}
  {
    echo "$1: root is needed $2, and $3."
    if [[ $3 == *"no sudo"* ]]; then
      echo "Run it again as root, from a root shell (su -):"
      echo "    cd $PWD && $top"
    else
      echo "Run it again from a terminal, where sudo can ask for your password:"
      echo "    cd $PWD && $top"
      echo "or as root, from a terminal or a root shell:"
      echo "    cd $PWD && sudo $top"
    fi
  } | if [[ -n ${STEPS_LOG:-} ]]; then tee -a "$STEPS_LOG" >&2; else cat >&2; fi
  exit 1
}

# shellcheck disable=SC2034 # as_root is for the scripts that source this
as_root_open() {  # NAME WHAT
  if [[ $(id -u) -eq 0 ]]; then
    as_root=()
  elif ! command -v sudo >/dev/null; then
    as_root_refuse "$1" "$2" "there is no sudo"
  elif sudo -n true >/dev/null 2>&1; then
    # A password-free rule, or a password given a moment ago.
    as_root=(sudo -n)
  elif { : </dev/tty; } 2>/dev/null; then
    # sudo asks for the password now, on the terminal, rather than inside a
    # step whose output goes to the log.
    say "$1: sudo asks for your password, $2"
    # shellcheck disable=SC2024 # the terminal is what sudo is to read from
    sudo -v </dev/tty ||
      as_root_refuse "$1" "$2" "sudo did not let you in"
    as_root=(sudo)
  else
    as_root_refuse "$1" "$2" \
      "sudo needs a password but there is no terminal to ask for it on"
  fi
}
