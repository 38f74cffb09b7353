#!/usr/bin/env bash
# scripts/lib/ctest-summary.awk against the output of a real ctest run: a
# project with a passing test, a failing one whose name holds "Passed" and a
# timed-out one, run in parallel as scripts/run-tests runs the suite. What CI and a person need must stay
# (the failures' status lines and output, the summary line, the list of
# failed tests); the lines of passing tests must go.
#   ctest_summary_test.sh REPOSITORY
set -euo pipefail
filter=$1/scripts/lib/ctest-summary.awk
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(summary NONE)
enable_testing()
add_test(NAME quiet_pass COMMAND sh -c "echo output-of-a-passing-test")
add_test(NAME "says Passed in its name" COMMAND sh -c "echo output-of-a-failing-test; exit 1")
add_test(NAME too_slow COMMAND sleep 30)
set_tests_properties(too_slow PROPERTIES TIMEOUT 1)
CMAKE
cmake -S "$scratch" -B "$scratch/build" >/dev/null
shown=$(ctest --test-dir "$scratch/build" --output-on-failure --parallel 3 \
  2>&1 | awk -f "$filter" || true)

failures=0
# Each row: kept or gone, then an extended regular expression for one line.
while IFS='|' read -r expect pattern; do
  [[ -n $expect ]] || continue
  if grep -Eq -- "$pattern" <<<"$shown"; then found=kept; else found=gone; fi
  if [[ $found != "$expect" ]]; then
    echo "FAIL: expected a line matching '$pattern' to be $expect" >&2
    failures=$((failures + 1))
  fi
done <<'ROWS'
kept|Test +#[0-9]+: says Passed in its name .*\*\*\*Failed
kept|^output-of-a-failing-test$
kept|Test +#[0-9]+: too_slow .*\*\*\*Timeout
kept|^33% tests passed, 2 tests failed out of 3$
kept|^The following tests FAILED:
kept|[0-9]+ - says Passed in its name \(Failed\)
kept|[0-9]+ - too_slow \(Timeout\)
kept|^Total Test time
gone|quiet_pass
gone|output-of-a-passing-test
gone|Start +[0-9]+:
gone|^Test project
ROWS

if ((failures != 0)); then
  echo "---- the filtered output:" >&2
  echo "$shown" >&2
  exit 1
fi
