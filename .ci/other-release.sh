#!/usr/bin/env bash
# CI once more on the other Debian release the calculator supports, in a
# fresh minimal system of that release made here with debootstrap: the same
# .ci/run from a clean clone of HEAD (the tests, the checks, the package built
# and installed there), and then, where that release is the newer one, this
# machine's own package of HEAD, built here, installed and started there too.
#   .ci/other-release.sh [RELEASE]    as root or with sudo
# RELEASE defaults to the supported release this machine does not run. The
# base system is made once, from a mirror of this machine's own apt sources,
# and kept in $CI_CHROOT_CACHE (/var/cache/moravint-ci); each run starts from
# a fresh copy of it. Only committed work is tested. The run's logs are
# copied to build/logs/RELEASE/.
set -euo pipefail
cd "$(dirname "$0")/.."
# The Debian releases the calculator is built and tested on.
supported=(bookworm trixie)

if [[ $(id -u) -ne 0 ]]; then
  exec sudo --preserve-env=CI,CI_CHROOT_CACHE "$0" "$@"
fi
host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
release=${1:-}
if [[ -z $release ]]; then
  for candidate in "${supported[@]}"; do
    [[ $candidate == "$host" ]] || release=$candidate
  done
fi
echo "== other release: CI on Debian $release (this machine: ${host:-unknown})"

scripts/install-deps chroot
cache=${CI_CHROOT_CACHE:-/var/cache/moravint-ci}
base=$cache/$release-base
source .ci/lib/debian-system.sh
if [[ ! -f $base/.complete ]]; then
  debian_system_base "other release" "$release" "$base" \
    "$cache/$release-debootstrap.log" \
    --variant=minbase --include=git,ca-certificates || exit 1
  touch "$base/.complete"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/moravint-$release.XXXXXX")
root=$work/root
cleanup() {
  local status=$?
  mkdir -p "build/logs/$release"
  cp -r "$root/root/project/build/logs/." "build/logs/$release/" \
    2>/dev/null || true
  debian_system_unmount
  rm -rf --one-file-system "$work"
  exit "$status"
}
trap cleanup EXIT
debian_system_copy "$base" "$root" memory

commit=$(git rev-parse HEAD)
git clone -q --no-checkout . "$root/root/project"
git -C "$root/root/project" checkout -q --detach "$commit"
# This release's package, to be installed there as well where that release
# is the newer one: a package built on Debian 12 installs on Debian 13, not
# the other way round. It is built here from the same commit, in a clone of
# its own, so that what is installed there is what is tested, not whatever
# an earlier build left in build/package.
mkdir -p "$root/root/other-release"
older_here=false
for candidate in "${supported[@]}"; do
  [[ $candidate == "$release" ]] && break
  [[ $candidate == "$host" ]] && older_here=true
done
packages=
if $older_here && [[ ${CI:-} == true ]]; then
  echo "other release: building Debian $host's package of $commit"
  here=$work/this-release
  git clone -q --no-checkout . "$here"
  git -C "$here" checkout -q --detach "$commit"
  (cd "$here" && scripts/build-package) >"$work/this-release.log" 2>&1 || {
    tail -n 30 "$work/this-release.log" >&2
    echo "other release: building Debian $host's package failed" >&2
    exit 1
  }
  cp "$here"/build/package/moravint-calculator_*.deb "$root/root/other-release/"
  rm -rf "$here"
  for deb in "$root"/root/other-release/*.deb; do
    packages+="${packages:+ }/root/other-release/${deb##*/}"
  done
fi

chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 CI="${CI:-}" MORAVINT_OTHER_RELEASE_RUN=1 \
  MORAVINT_OTHER_RELEASE_PACKAGES="$packages" \
  bash -c 'cd /root/project && bash .ci/run'
echo "== other release: CI on Debian $release passed"
