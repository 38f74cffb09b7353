#!/usr/bin/env bash
# The uninstall leaves nothing. In a fresh Debian of this machine's release,
# made with debootstrap and set up as a user's system (apt's lists read,
# sudo, procps with the psmisc it recommends, an ordinary user of group
# sudo), it records the installed packages, their marks and the files under
# /etc, /usr, /var, /home and /tmp; then, as that user with Debian's
# default PATH and the way the documentation says, installs what
# scripts/run-calculator installs, builds the package and installs it with
# apt-get, installs what scripts/run-tests installs, and runs
# scripts/uninstall. Afterwards the packages, marks and files must be the
# same as before: nothing of the project's left, nothing of the user's gone.
#   .ci/checks/60-uninstall.sh           as root or with sudo
# The base system is made once and kept in $CI_CHROOT_CACHE
# (/var/cache/moravint-ci); each run starts from a fresh copy of it. Only
# committed work is checked (a clone of HEAD).
set -euo pipefail
cd "$(dirname "$0")/../.."
if [[ $(id -u) -ne 0 ]]; then
  exec sudo --preserve-env=CI_CHROOT_CACHE "$0" "$@"
fi
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
start=$SECONDS
echo "== uninstall check on Debian $release"

scripts/install-deps chroot
cache=${CI_CHROOT_CACHE:-/var/cache/moravint-ci}
base=$cache/$release-user-base
source .ci/lib/debian-system.sh
if [[ ! -f $base/.complete ]]; then
  # Debian's required and important packages, as every installed Debian
  # has them (its init, adduser, procps...), not the smaller minbase, to
  # which the scripts' packages would bring some of them, and apt never
  # takes the init away again (it is a protected package). The machine's
  # apt sources go into the new system.
  debian_system_base "uninstall check" "$release" "$base" \
    "$cache/$release-user-debootstrap.log" \
    --include=ca-certificates,git || exit 1
  rm -f "$base/etc/apt/sources.list"
  cp -a /etc/apt/sources.list.d/. "$base/etc/apt/sources.list.d/"
  [[ ! -f /etc/apt/sources.list ]] ||
    cp /etc/apt/sources.list "$base/etc/apt/sources.list"
  touch "$base/.complete"
fi

# On disk beside the base, not in /tmp, which may be held in memory (it is
# in .ci/other-release.sh's system): the packages take gigabytes there.
work=$(mktemp -d "$cache/run.XXXXXX")
root=$work/root
cleanup() {
  local status=$?
  debian_system_unmount
  rm -rf --one-file-system "$work"
  exit "$status"
}
trap cleanup EXIT
debian_system_copy "$base" "$root"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
# The user's system: up to date, with sudo and a package of the user's that
# came in as another's recommendation, psmisc beside procps (apt marks such
# a package automatically installed, and only the recommendation keeps
# it); in apt's cache, a package that the scripts install too; an ordinary
# user of group sudo whom sudo lets in without a password, as there is no
# terminal here to give one on, and who has used sudo before (sudo leaves a
# mark of that in the user's home); and the user's clone of the project.
in_root bash -c 'apt-get update -q && apt-get upgrade -y -q &&
  apt-get install -y -q sudo psmisc && apt-mark auto psmisc &&
  apt-get install -y -q --download-only ninja-build &&
  dpkg-query -W -f="\${Recommends}" procps | grep -qw psmisc &&
  useradd --create-home --groups sudo --shell /bin/bash user &&
  echo "user ALL=(ALL:ALL) NOPASSWD: ALL" >/etc/sudoers.d/user &&
  chmod 440 /etc/sudoers.d/user &&
  su --login user -c "sudo true"' >"$work/setup.log" 2>&1 || {
  tail -n 20 "$work/setup.log" >&2
  echo "uninstall check: setting up the user's system failed" >&2
  exit 1
}
git clone -q . "$root/home/user/calculator"
in_root chown -R user:user /home/user/calculator

# The state compared: every package with its state, the automatically
# installed ones, dpkg's overrides of files' owners and modes, and the
# files. Left out are the package tools' own records, which every apt run
# rewrites: their logs, dpkg's and debconf's backups of their databases, and
# the file of dpkg's overrides, which dpkg keeps once made, even when empty.
snapshot() {
  in_root bash -c '
    dpkg-query -W -f="\${db:Status-Abbrev} \${binary:Package}\n" | sort
    echo "== automatically installed"
    apt-mark showauto | sort
    echo "== overrides"
    sort /var/lib/dpkg/statoverride 2>/dev/null
    echo "== files"
    find /etc /usr /var /home /tmp -xdev \
      \( -path /var/log/apt -o -path /var/log/dpkg.log \
         -o -path /var/log/alternatives.log -o -name "*-old" \
         -o -path /var/lib/dpkg/statoverride \) -prune \
      -o -print | sort' >"$work/$1"
}
snapshot before
grep -qx 'ii  psmisc' "$work/before" || {
  echo "uninstall check: the user's psmisc is not installed" >&2
  exit 1
}

# The documentation's steps, as the user in a login shell (Debian's PATH
# for users, without /usr/sbin). apt-get, unlike apt, keeps the packages it
# downloads for the calculator's package in /var/cache/apt/archives, which
# the uninstall is to delete.
as_user() {
  in_root su --login user -c "cd calculator && $1" >>"$work/steps.log" 2>&1 || {
    tail -n 40 "$work/steps.log" >&2
    echo "uninstall check: '$1' failed" >&2
    exit 1
  }
}
# The package comes before the tests' groups, which hold qt6-wayland, so
# that its installation brings in (and leaves in apt's cache) packages of
# its own. The user reads the package lists again meanwhile, as any system
# does now and then: with appstream installed, apt fetches AppStream data.
steps=(
  "scripts/install-deps build"
  "scripts/build-package"
  "sudo apt-get install -y ./build/package/moravint-calculator_*_amd64.deb"
  "scripts/install-deps build test e2e wayland orca"
  "sudo apt-get update"
  "scripts/uninstall"
)
for command in "${steps[@]}"; do
  echo "uninstall check: $command"
  as_user "$command"
done
grep -E '^(install-deps|uninstall): ' "$work/steps.log" | cut -c 1-200

snapshot after
if ! diff -u "$work/before" "$work/after" >"$work/changes"; then
  echo "uninstall check: the system differs from before ('-' gone, '+' left):" >&2
  grep '^[-+][^-+]' "$work/changes" | head -n 100 >&2
  exit 1
fi
echo "uninstall check passed in $((SECONDS - start)) s: nothing left, nothing of the user's removed"
