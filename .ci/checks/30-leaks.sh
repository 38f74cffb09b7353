#!/usr/bin/env bash
# Runs the widget suites (tests/window and tests/monkey) of the sanitizer
# build once more with LeakSanitizer reporting at exit: any block that the
# window, the engine or the tests allocate and lose fails the check.
# Uses build/sanitize as scripts/run-tests sanitize leaves it, and builds it
# with the sanitize preset when it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps build test

build=build/sanitize
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake --preset sanitize
fi
cmake --build --preset sanitize --parallel "$(nproc)"

# A build without AddressSanitizer would pass without looking for leaks.
suites=()
for suite in window monkey; do
  dir=$build/tests/$suite
  [[ -f $dir/CTestTestfile.cmake ]] || continue
  suites+=("$dir")
  while IFS= read -r program; do
    symbols=$(nm -D --undefined-only "$program" 2>/dev/null || true)
    grep -q '__asan_init\|__lsan' <<<"$symbols" ||
      { echo "leaks: $program is not built with AddressSanitizer" >&2; exit 1; }
  done < <(find "$dir" -maxdepth 1 -type f -executable)
done
if [[ ${#suites[@]} -eq 0 ]]; then
  echo "leaks: no widget suites in $build/tests" >&2
  exit 1
fi

# No suppressions: Qt, fontconfig and the offscreen platform free or keep
# reachable all they allocate, so every report is a leak to mend.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export LSAN_OPTIONS=report_objects=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for dir in "${suites[@]}"; do
  echo "== leaks: $dir"
  ctest --test-dir "$dir" --output-on-failure --timeout 600 || status=1
done
if [[ $status -ne 0 ]]; then
  echo "leaks: FAILED, see the LeakSanitizer reports above" >&2
  exit 1
fi
echo "leaks: none in the widget suites"
