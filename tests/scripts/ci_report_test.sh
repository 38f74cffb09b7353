#!/usr/bin/env bash
# .ci/lib/parts.sh, as one reads CI's end: every part that failed is named
# on a "ci: FAILED:" line, none that passed is, the last line counts every
# test and check ("ci: N passed, N failed"), a run that failed never says
# "0 failed", and the exit status says whether anything failed. Also the
# guard that names a user's build folder which CI left with warnings as
# errors.
#   ci_report_test.sh REPOSITORY
set -euo pipefail
repository=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Parts that print what the real ones print and end as told.
cat >"$scratch/parts" <<'PARTS'
ctest_ok() { echo "100% tests passed, 0 tests failed out of 5"; }
ctest_two_bad() {
  echo "80% tests passed, 2 tests failed out of 10"
  echo "The following tests FAILED:"
  return 8
}
build_broke() { echo "ninja: build stopped: subcommand failed."; return 1; }
inner_ok() {
  echo "100% tests passed, 0 tests failed out of 40"
  echo "ci: 1 min 02 s, passed: scripts/run-tests debug"
  echo "ci: 41 passed, 0 failed"
}
inner_bad() {
  echo "97% tests passed, 1 tests failed out of 40"
  echo "ci: 1 min 02 s, FAILED (exit status 8): scripts/run-tests debug"
  echo "ci: FAILED: scripts/run-tests debug"
  echo "ci: FAILED: .ci/checks/40-package.sh"
  echo "ci: 40 passed, 2 failed"
  return 1
}
inner_never_ran() { echo "debootstrap failed"; return 1; }
PARTS

# Each row: the parts | the count line | the parts named as failed, ";"
# between them (none: empty) | the exit status.
while IFS='|' read -r parts counts named want_status; do
  [[ -n $parts ]] || continue
  status=0
  shown=$(cd "$repository" && bash -c '
    source "$1"
    source .ci/lib/parts.sh
    eval "$2"
    ci_report' case "$scratch/parts" "$parts" 2>&1) || status=$?
  what="'$parts'"
  last=$(tail -n 1 <<<"$shown")
  [[ $last == "$counts" ]] || fail "$what: last line '$last', not '$counts'"
  # The report follows the parts' own output, which may show a nested
  # run's report as well.
  report=$(sed -n '/^== ci: the parts/,$p' <<<"$shown")
  got=$(sed -n 's/^ci: FAILED: //p' <<<"$report" | paste -sd ';')
  [[ $got == "$named" ]] || fail "$what: named as failed '$got', not '$named'"
  if [[ $want_status == 0 ]]; then
    [[ $status == 0 ]] || fail "$what: exit status $status, not 0"
  else
    [[ $status != 0 ]] || fail "$what: exit status 0 after a failure"
  fi
done <<'CASES'
ci_part tests "tests" ctest_ok; ci_part check "a check" true|ci: 6 passed, 0 failed||0
ci_part tests "tests" ctest_two_bad; ci_part check "ok check" true; ci_part check "bad check" false|ci: 9 passed, 3 failed|tests;bad check|1
ci_part tests "tests" build_broke; ci_part check "a check" true|ci: 1 passed, 1 failed|tests|1
ci_part check "a" false; ci_part check "b" true; ci_part check "c" false|ci: 1 passed, 2 failed|a;c|1
ci_part tests "tests" ctest_ok; ci_part ci "other" inner_ok|ci: 46 passed, 0 failed||0
ci_part tests "tests" ctest_ok; ci_part ci "other" inner_bad|ci: 45 passed, 2 failed|other: scripts/run-tests debug;other: .ci/checks/40-package.sh|1
ci_part check "a" true; ci_part ci "other" inner_never_ran|ci: 1 passed, 1 failed|other|1
ci_part_beside check "beside" false; ci_part check "a" true; ci_parts_beside_end|ci: 1 passed, 1 failed|beside|1
ci_part_beside tests "beside" ctest_two_bad; ci_part check "a" true; ci_parts_beside_end|ci: 9 passed, 2 failed|beside|1
ci_part_beside check "beside" true; ci_part check "a" false; ci_parts_beside_end|ci: 1 passed, 1 failed|a|1
ci_part_beside check "beside" true; ci_part tests "tests" ctest_ok; ci_parts_beside_end|ci: 6 passed, 0 failed||0
CASES

# The guard over the user's build folders: each row is what a folder's
# cache says of warnings as errors before CI and after it (- for no such
# folder, "" for a cache without the entry), for the folder build/NAME, and
# whether the guard names it.
while IFS='|' read -r folder before after named; do
  [[ -n $folder ]] || continue
  dir=$scratch/guard-$RANDOM$RANDOM
  mkdir -p "$dir/build"
  cp -r "$repository/.ci" "$dir/"
  write_cache() {  # VALUE
    rm -rf "${dir:?}/build/$folder"
    [[ $1 == - ]] && return 0
    mkdir -p "$dir/build/$folder"
    {
      echo "CMAKE_BUILD_TYPE:STRING=Debug"
      [[ -z $1 ]] || echo "CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=$1"
    } >"$dir/build/$folder/CMakeCache.txt"
  }
  write_cache "$before"
  noted=$(cd "$dir" && bash -c 'source .ci/lib/user-build-folders.sh
    ci_user_flags')
  write_cache "$after"
  status=0
  shown=$(cd "$dir" && bash -c 'source .ci/lib/user-build-folders.sh
    ci_check_user_flags "$1"' guard "$noted" 2>&1) || status=$?
  what="build/$folder: '$before' before, '$after' after"
  if [[ $named == yes ]]; then
    [[ $status != 0 ]] || fail "$what: not named: $shown"
    grep -qF "build/$folder/" <<<"$shown" || fail "$what: not named: $shown"
  else
    [[ $status == 0 ]] || fail "$what: named: $shown"
  fi
done <<'CASES'
debug|||no
debug||ON|yes
debug|OFF|ON|yes
debug|ON|ON|no
debug|ON|OFF|yes
package|-|ON|yes
package|-||no
package|-|OFF|no
ci-debug|-|ON|no
ci-package||ON|no
CASES

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "CI's report names every part that failed and counts them all"
