# shellcheck shell=bash
# CI's parts and the report that names those that failed. Sourced by
# .ci/run, from the repository's top folder. Every part runs to its end
# whatever the parts before it did, so that one run shows every failure.
#
#   ci_part KIND NAME COMMAND...  runs COMMAND with its output shown, and
#                                 counts what it ran by KIND:
#       tests   ctest's tests, from its "N% tests passed, N tests failed out
#               of M" summaries; a run that fails without a failed test (the
#               build broke) counts as one failure
#       check   the part itself, one passed or one failed
#       ci      another whole CI run, from its own report: its counts, and
#               its failed parts named under NAME
#   ci_part_beside KIND NAME COMMAND...
#                                 starts COMMAND now, beside the parts that
#                                 follow, with its output kept aside: a part
#                                 that spends its time waiting on apt and
#                                 the network in a system of its own
#   ci_parts_beside_end           waits for each part started beside the
#                                 others, then shows its output and counts
#                                 it as ci_part does
#   ci_report                     prints how long each part took and how it
#                                 ended, a "ci: FAILED: NAME" line for each
#                                 part that failed and then
#                                 "ci: N passed, N failed"; fails if any did
source scripts/lib/steps.sh

ci_passed=0
ci_failed=0
ci_results=()
ci_failures=()

ci_part() {
  local kind=$1 name=$2 out status=0 start=$SECONDS passed=0 failed=0 line
  shift 2
  out=$(mktemp)
  echo "== ci: $name"
  # The part's own exit status, whatever the caller's shell options.
  { "$@" && echo 0 >"$out.status" || echo $? >"$out.status"; } 2>&1 |
    tee "$out" || true
  status=$(<"$out.status")
  case $kind in
    tests)
      read -r passed failed < <(awk '
        /tests passed, [0-9]+ tests failed out of [0-9]+/ {
          failed += $4; total += $NF }
        END { print total - failed, failed + 0 }' "$out")
      ((status == 0 || failed > 0)) || failed=1
      ;;
    check)
      if ((status == 0)); then passed=1; else failed=1; fi
      ;;
    ci)
      read -r passed failed < <(awk '
        /^ci: [0-9]+ passed, [0-9]+ failed$/ { passed = $2; failed = $4 }
        END { print passed + 0, failed + 0 }' "$out")
      local named=0
      while IFS= read -r line; do
        ci_failures+=("$name: $line")
        named=$((named + 1))
      done < <(sed -n 's/^ci: FAILED: //p' "$out")
      ((status == 0 || failed > 0)) || failed=1
      ((status == 0 || named > 0)) || ci_failures+=("$name")
      ;;
  esac
  rm -f "$out" "$out.status"
  ci_passed=$((ci_passed + passed))
  ci_failed=$((ci_failed + failed))
  local verdict=passed
  if ((status != 0)); then
    verdict="FAILED (exit status $status)"
    [[ $kind == ci ]] || ci_failures+=("$name")
  fi
  ci_results+=("$(steps_duration $((SECONDS - start))), $verdict: $name")
}

ci_beside_kinds=()
ci_beside_names=()
ci_beside_logs=()
ci_beside_pids=()

ci_part_beside() {
  local kind=$1 name=$2 log
  shift 2
  log=$(mktemp)
  echo "== ci: $name, started beside the parts that follow"
  {
    local start=$SECONDS status=0
    "$@" >"$log" 2>&1 </dev/null || status=$?
    echo "(it ran for $(steps_duration $((SECONDS - start))) beside the other parts)" >>"$log"
    echo "$status" >"$log.status"
  } &
  ci_beside_pids+=("$!")
  ci_beside_kinds+=("$kind")
  ci_beside_names+=("$name")
  ci_beside_logs+=("$log")
}

# A part started beside the others, once it has ended: its output, and its
# own exit status.
ci_beside_result() {
  local log=$1 status
  cat "$log"
  status=$(<"$log.status")
  rm -f "$log" "$log.status"
  return "$status"
}

ci_parts_beside_end() {
  local i
  for i in "${!ci_beside_pids[@]}"; do
    wait "${ci_beside_pids[i]}" || true
    [[ -f ${ci_beside_logs[i]}.status ]] ||
      echo 1 >"${ci_beside_logs[i]}.status"
    ci_part "${ci_beside_kinds[i]}" "${ci_beside_names[i]}" \
      ci_beside_result "${ci_beside_logs[i]}"
  done
  ci_beside_pids=()
}

ci_report() {
  local result failure
  echo "== ci: the parts, how long each took and how it ended"
  for result in "${ci_results[@]}"; do
    echo "ci: $result"
  done
  for failure in "${ci_failures[@]}"; do
    echo "ci: FAILED: $failure"
  done
  echo "ci: $ci_passed passed, $ci_failed failed"
  ((${#ci_failures[@]} == 0 && ci_failed == 0))
}
