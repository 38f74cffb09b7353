#!/usr/bin/env bash
# Fuzzes the engine for about a minute: random press sequences in four
# separators under AddressSanitizer and UndefinedBehaviorSanitizer, with the
# readout, operand count and notice checked after every press. Fails on any
# crash, breach, leak, timeout or memory blow-up, and leaves the input that
# caused it in build/ci-fuzz/findings/.
#   FUZZ_SECONDS=600 .ci/checks/10-fuzz.sh    runs it longer
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps build fuzz

# The fuzz preset with the engine instrumented, its warnings errors: CI's
# own preset for it builds into a folder of its own, build/ci-fuzz.
build=build/ci-fuzz
seconds=${FUZZ_SECONDS:-60}
cmake --preset ci-fuzz
cmake --build --preset ci-fuzz --target engine_press_fuzzer

# New inputs go into the first folder, so the committed seeds stay as they
# are while what the fuzzer learns carries over to the next run here.
corpus=$build/corpus
findings=$build/findings
mkdir -p "$corpus"
rm -rf "$findings" && mkdir -p "$findings"
log=$build/fuzz.log
status=0
"$build/fuzz/engine_press_fuzzer" -max_total_time="$seconds" \
  -print_final_stats=1 -timeout=10 -artifact_prefix="$findings/" \
  "$corpus" fuzz/corpus >"$log" 2>&1 || status=$?

grep -E '^stat::' "$log" || true
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "fuzz: ${executions:-no} executions in ${seconds} s"
if [[ $status -ne 0 ]] || compgen -G "$findings/*" >/dev/null; then
  tail -n 60 "$log" >&2
  echo "fuzz: FAILED (exit $status); inputs in $findings:" >&2
  ls -l "$findings" >&2
  exit 1
fi
