#!/usr/bin/env bash
# CI's warnings-as-errors stays in CI's own build folders: every configure
# preset is configured, as CI and a user configure them, in a copy of the
# repository's presets with a project that needs no compiler, and the
# caches that cmake writes are read back. The presets named ci-* turn
# warnings into errors; no other preset does, and no two presets share a
# build folder, so that a CI run leaves the flag in no cache the user's own
# builds (cmake --preset debug, scripts/build-package ...) read again.
#   ci_build_folders_test.sh REPOSITORY
set -euo pipefail
repository=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cp "$repository/CMakePresets.json" "$scratch/"
cat >"$scratch/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(presets_probe LANGUAGES NONE)
CMAKE

presets=$(cd "$scratch" && cmake --list-presets=configure |
  sed -n 's/^ *"\([^"]*\)".*/\1/p')
[[ -n $presets ]] || fail "no configure presets listed"
ci_presets=0
declare -A folder_of=()
for preset in $presets; do
  out=$(cd "$scratch" && cmake --preset "$preset" 2>&1) ||
    { fail "cmake --preset $preset: $out"; continue; }
  folder=$(sed -n 's/^-- Build files have been written to: //p' <<<"$out")
  cache=$folder/CMakeCache.txt
  [[ -f $cache ]] || { fail "$preset: no cache in '$folder'"; continue; }
  for other in "${!folder_of[@]}"; do
    [[ ${folder_of[$other]} != "$folder" ]] ||
      fail "$preset and $other both build in $folder"
  done
  folder_of[$preset]=$folder
  flag=$(sed -n 's/^CMAKE_COMPILE_WARNING_AS_ERROR:[A-Z]*=//p' "$cache")
  if [[ $preset == ci-* ]]; then
    ci_presets=$((ci_presets + 1))
    [[ $flag == ON ]] ||
      fail "$preset: warnings are not errors (CMAKE_COMPILE_WARNING_AS_ERROR='$flag')"
    [[ $folder == "$scratch/build/ci-"* ]] ||
      fail "$preset builds in $folder, not in a build/ci-* folder"
  else
    [[ -z $flag || $flag == OFF ]] ||
      fail "$preset, a user's preset, has CMAKE_COMPILE_WARNING_AS_ERROR=$flag"
  fi
done
# CI's test runs (scripts/run-tests with CI=true) and checks use these.
for needed in ci-debug ci-sanitize ci-package ci-fuzz; do
  [[ -n ${folder_of[$needed]:-} ]] || fail "no configure preset $needed"
done
((ci_presets > 0)) || fail "no ci-* presets"

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "CI's ${ci_presets} presets make warnings errors in folders of their own"
