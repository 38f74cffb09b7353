#!/usr/bin/env bash
# The Debian package is reproducible: scripts/build-package run in two fresh
# clones of the same commit, in two different folders, writes the same bytes.
# The first clone has the program built once already, as scripts/run-calculator
# builds it, so that what an earlier build leaves in build/package must not
# reach the package either. When the two differ, diffoscope shows where and why.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps build package reproducible

commit=$(git rev-parse HEAD)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
debs=()
# The folders' names differ in length too, so that a build path that slipped
# into the program would shift its bytes and show.
for clone in "$scratch/first" "$scratch/second-clone"; do
  git clone -q --no-checkout . "$clone"
  git -C "$clone" checkout -q --detach "$commit"
  if [[ $clone == "$scratch/first" ]]; then
    echo "== reproducible: building the program in $clone as a user would"
    (cd "$clone" && env -u SOURCE_DATE_EPOCH cmake --preset package &&
      env -u SOURCE_DATE_EPOCH cmake --build --preset package) \
      >"$clone.out" 2>&1 || { cat "$clone.out" >&2; exit 1; }
  fi
  echo "== reproducible: building the package in $clone"
  (cd "$clone" && scripts/build-package) >>"$clone.out" 2>&1 ||
    { cat "$clone.out" >&2; exit 1; }
  debs+=("$(ls "$clone"/build/package/moravint-calculator_*.deb)")
done

if cmp -s "${debs[0]}" "${debs[1]}"; then
  echo "reproducible: both builds of $commit wrote the same package" \
    "($(sha256sum <"${debs[0]}" | cut -c1-16)...)"
  exit 0
fi
echo "reproducible: FAILED: two builds of $commit differ:" >&2
diffoscope --no-progress "${debs[0]}" "${debs[1]}" >&2 || true
exit 1
