#!/usr/bin/env bash
# The sanitizer build looks for leaks where it runs its tests: a program
# that loses memory, run as ctest runs every test of the build (with the
# test preset's ASAN_OPTIONS), fails with LeakSanitizer's report; and every
# program that the build made is built with AddressSanitizer, since one
# without it would pass its tests without anyone looking for leaks.
#   sanitizer_finds_leaks_test.sh LOST_MEMORY_PROGRAM BUILD_FOLDER
set -uo pipefail
program=$1 build=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

out=$("$program" 2>&1)
status=$?
((status != 0)) ||
  fail "a program that loses memory exited 0 (ASAN_OPTIONS='${ASAN_OPTIONS:-}')"
grep -q 'ERROR: LeakSanitizer: detected memory leaks' <<<"$out" ||
  fail "no LeakSanitizer report for a lost block: $out"

programs=0
while IFS= read -r -d '' file; do
  readelf -h "$file" >/dev/null 2>&1 || continue
  programs=$((programs + 1))
  # Kept whole: grep -q ending the pipe early would fail it.
  symbols=$(nm -D --undefined-only "$file" 2>/dev/null)
  grep -q '__asan_init' <<<"$symbols" ||
    fail "$file is not built with AddressSanitizer"
done < <(find "$build" -path "$build/CMakeFiles" -prune -o \
  -type f -perm -u+x -print0)
((programs > 0)) || fail "no programs in $build"

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "leaks fail a test here, and all $programs programs are instrumented"
