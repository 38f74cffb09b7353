#!/usr/bin/env bash
# scripts/lib/steps.sh: a step that fails ends the script with the command's
# own exit status and shows the log's last lines and its path; a step that
# succeeds shows its message alone, quietly or, with VERBOSE=1, with the
# command's output. Every step's output lands in the log either way.
#   steps_test.sh REPOSITORY
set -euo pipefail
steps=$1/scripts/lib/steps.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs one step in a script of its own, from an empty folder, and leaves its
# exit status, what it printed and the log.
run_step() {  # VERBOSE COMMAND
  local dir=$scratch/case-$RANDOM$RANDOM
  mkdir "$dir"
  status=0
  shown=$(cd "$dir" && VERBOSE=$1 STEPS_LOG='' bash -c '
    set -euo pipefail
    source "$0"
    steps_log case
    step "doing the thing" sh -c "$1"
    echo "after the step"' "$steps" "$2" 2>&1) || status=$?
  log=$(cat "$dir/build/logs/case.log")
  log_path=$dir/build/logs/case.log
}

# Each row: VERBOSE | the step's shell command | its exit status | a line
# that must be shown | a line that must not be shown.
while IFS='|' read -r verbose command want_status must must_not; do
  [[ -n $command ]] || continue
  run_step "$verbose" "$command"
  what="VERBOSE=$verbose, '$command'"
  [[ $status == "$want_status" ]] ||
    fail "$what: exit status $status, not $want_status"
  grep -qF -- "$must" <<<"$shown" || fail "$what: '$must' not shown: $shown"
  if [[ -n $must_not ]] && grep -qF -- "$must_not" <<<"$shown"; then
    fail "$what: '$must_not' shown: $shown"
  fi
  grep -qF "doing the thing" <<<"$shown" || fail "$what: no progress line"
  [[ $command != *echo* ]] || grep -qF "step-output" <<<"$log" ||
    fail "$what: the command's output is not in the log"
  if [[ $want_status != 0 ]]; then
    grep -qF "$log_path" <<<"$shown" || fail "$what: the log's path not shown"
  fi
done <<'ROWS'
0|echo step-output|0|after the step|step-output
1|echo step-output|0|step-output|
0|echo step-output; exit 3|3|step-output|after the step
1|echo step-output; exit 3|3|step-output|after the step
0|echo hidden-early; seq 100; echo step-output; exit 1|1|step-output|hidden-early
ROWS

((failures == 0))
