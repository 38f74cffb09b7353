# shellcheck shell=bash
# Quiet steps with progress, for the scripts that a user runs by hand.
# Sourced, not run. Each step prints one line saying what it does and, when
# it took a while, how long; its whole output goes to one log file. When a
# step fails, the log's last lines and its path are printed. With VERBOSE=1
# (the scripts' -v sets it) every step's output is shown as well.
#
#   steps_log NAME            log into build/logs/NAME.log, unless a calling
#                             script already chose a log (STEPS_LOG)
#   step MESSAGE COMMAND...   run COMMAND as one step
#   say MESSAGE               print a progress line

# The command the user ran, with its arguments, for the messages that say
# how to run it again: the first of the scripts, which sourced this.
if [[ -z ${STEPS_COMMAND:-} ]]; then
  STEPS_COMMAND="scripts/${0##*/}${*:+ $*}"
  export STEPS_COMMAND
fi

# The scripts run from the repository's top folder.
steps_log() {
  if [[ -z ${STEPS_LOG:-} ]]; then
    mkdir -p build/logs
    STEPS_LOG=$PWD/build/logs/$1.log
    : >"$STEPS_LOG"
    export STEPS_LOG
    trap steps_hand_back_build EXIT
  fi
}

# Run as root (sudo scripts/run-calculator) in a checkout of another user's,
# the scripts would leave build/ to root, and that user's next run could not
# write its log. So whatever root made there goes back to the checkout's
# owner: on every exit of a script that opened a log, and before
# run-calculator starts the program.
steps_hand_back_build() {
  [[ $(id -u) -eq 0 && -d build ]] || return 0
  local owner
  owner=$(stat -c %u:%g .)
  [[ $owner != 0:0 ]] || return 0
  chown -R "$owner" build
}

verbose() { [[ ${VERBOSE:-0} != 0 ]]; }

say() { echo "$*"; }

# "42 s" or "3 min 05 s".
steps_duration() {
  local seconds=$1
  if ((seconds < 60)); then
    echo "$seconds s"
  else
    printf '%d min %02d s\n' $((seconds / 60)) $((seconds % 60))
  fi
}

# On a terminal, counts the seconds on the current line, so that a long step
# shows it is still going; the caller ends it by its process id.
steps_ticker_start() {
  steps_ticker=
  [[ -t 1 ]] && ! verbose || return 0
  (
    start=$SECONDS
    while sleep 1; do
      printf '\r  ... %s ' "$(steps_duration $((SECONDS - start)))"
    done
  ) &
  steps_ticker=$!
}

steps_ticker_stop() {
  [[ -n $steps_ticker ]] || return 0
  kill "$steps_ticker" 2>/dev/null || true
  wait "$steps_ticker" 2>/dev/null || true
  printf '\r\033[K'
}

# Prints the end of the log after a failure.
steps_show_failure() {
  local status=$1
  if ! verbose; then
    echo "---- last lines of $STEPS_LOG" >&2
    tail -n 30 "$STEPS_LOG" >&2
    echo "----" >&2
  fi
  echo "failed (exit status $status); the whole output is in $STEPS_LOG" >&2
}

step() {
  local message=$1 start=$SECONDS status=0
  shift
  say "$message"
  echo "==== $message: $*" >>"$STEPS_LOG"
  if verbose; then
    "$@" 2>&1 | tee -a "$STEPS_LOG" || status=${PIPESTATUS[0]}
  else
    steps_ticker_start
    "$@" >>"$STEPS_LOG" 2>&1 </dev/null || status=$?
    steps_ticker_stop
  fi
  if ((status != 0)); then
    steps_show_failure "$status"
    exit "$status"
  fi
  local took=$((SECONDS - start))
  ((took < 5)) || say "  done in $(steps_duration "$took")"
}
