# shellcheck shell=bash
# A Debian system in a folder, for a check to run in with chroot: its base
# made with debootstrap from this machine's own apt mirrors (kept by the
# caller for the next run), and a fresh copy of it for each run, with the
# kernel's file systems mounted in it and taken down again afterwards.
#
#   debian_system_base WHO RELEASE BASE LOG [DEBOOTSTRAP_OPTION...]
#       makes BASE, trying each mirror in turn; WHO leads its messages,
#       LOG takes debootstrap's output. The caller marks BASE finished.
#   debian_system_copy BASE ROOT [memory]
#       copies BASE to ROOT and mounts proc, sys, dev and devpts there;
#       with "memory" also /dev/shm and /tmp, in memory.
#   debian_system_unmount
#       takes down what debian_system_copy mounted, the last first.

# shellcheck source=.ci/lib/apt-mirrors.sh
source "$(dirname "${BASH_SOURCE[0]}")/apt-mirrors.sh"

debian_system_base() {
  local who=$1 release=$2 base=$3 log=$4 host mirrors mirror
  shift 4
  host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mirrors=$(apt_mirrors "$host") || {
    echo "$who: no Debian mirror in this machine's apt sources" \
      "(/etc/apt/sources.list, /etc/apt/sources.list.d/) to make Debian" \
      "$release from; add the one you use for Debian $host there" >&2
    return 1
  }
  mkdir -p "$(dirname "$base")"
  for mirror in $mirrors; do
    echo "$who: making a Debian $release system from $mirror"
    rm -rf "$base"
    if debootstrap "$@" "$release" "$base" "$mirror" >"$log" 2>&1; then
      return 0
    fi
    tail -n 20 "$log" >&2
    echo "$who: debootstrap from $mirror failed" >&2
  done
  rm -rf "$base"
  return 1
}

debian_system_mounted=()

debian_system_mount() {
  mount "$@"
  debian_system_mounted+=("${*: -1}")
}

debian_system_copy() {
  local base=$1 root=$2 memory=${3:-}
  cp -a "$base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  debian_system_mount -t proc proc "$root/proc"
  debian_system_mount -t sysfs sysfs "$root/sys"
  debian_system_mount --bind /dev "$root/dev"
  debian_system_mount -t devpts devpts "$root/dev/pts"
  if [[ $memory == memory ]]; then
    debian_system_mount -t tmpfs tmpfs "$root/dev/shm"
    debian_system_mount -t tmpfs tmpfs "$root/tmp"
  fi
}

debian_system_unmount() {
  local i
  for ((i = ${#debian_system_mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${debian_system_mounted[i]}" 2>/dev/null || true
  done
  debian_system_mounted=()
}
