#!/usr/bin/env bash
# Installs Debian packages of the calculator with apt, as a user installs
# them, starts each from its desktop entry as a desktop's menu does, checks
# the window and the divide-by-zero notice, and removes it again.
#   .ci/checks/50-install-package.sh [DEB...]   default: the one that
#                                               scripts/build-package wrote
# Another release's package is checked the same way: CI hands the package
# built on the other release to this script.
#
# The machine is left as it was found, whether the check passes or fails:
# a calculator package that the user had installed is put back afterwards,
# the same version with the same files, marked as automatically or manually
# installed and held as it was. Its .deb comes from apt's cache or its
# sources where they have that version; a package that the user built and
# installed from a file (as scripts/build-package writes it) is in neither,
# so it is rebuilt from what dpkg installed (dpkg-repack).
set -euo pipefail
cd "$(dirname "$0")/../.."
app_id=org.moravint.Calculator
package=moravint-calculator
debs=("$@")
if [[ ${#debs[@]} -eq 0 ]]; then
  compgen -G "build/package/${package}_*.deb" >/dev/null ||
    scripts/build-package
  debs=(build/package/"$package"_*.deb)
fi
for deb in "${debs[@]}"; do
  [[ -f $deb ]] || { echo "install: no package file $deb" >&2; exit 1; }
done
scripts/install-deps e2e
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_get() { "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 "$@"; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# dpkg's state of it: installed, not-installed, config-files ... or nothing.
state() { dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true; }
users_state=$(state)
users_version='' users_deb='' users_mark='' users_hold=''
case $users_state in
  "" | not-installed) ;;
  installed)
    # apt would take packages that depend on it away with it.
    if ! "${as_root[@]}" dpkg --dry-run --purge "$package" >/dev/null 2>&1; then
      echo "install: other installed packages depend on $package;" \
        "this check, which removes it for a while, changes nothing" >&2
      exit 1
    fi
    users_version=$(dpkg-query -W -f='${Version}' "$package")
    arch=$(dpkg-query -W -f='${Architecture}' "$package")
    echo "install: keeping a copy of the installed $package $users_version" \
      "to put back afterwards"
    cached=/var/cache/apt/archives/${package}_${users_version//:/%3a}_$arch.deb
    if [[ -f $cached ]]; then
      cp "$cached" "$scratch/"
    elif ! (cd "$scratch" &&
      apt_get download -q "$package=$users_version" >/dev/null 2>&1); then
      scripts/install-deps repack
      (cd "$scratch" && "${as_root[@]}" dpkg-repack "$package" >/dev/null)
    fi
    users_deb=$(ls "$scratch"/"$package"_*.deb)
    users_mark=manual
    [[ -z $(apt-mark showauto "$package") ]] || users_mark=auto
    [[ -z $(apt-mark showhold "$package") ]] || users_hold=hold
    ;;
  *)
    echo "install: $package is in dpkg's state '$users_state' here;" \
      "finish or purge it first, this check would not know how to put it back" >&2
    exit 1
    ;;
esac

# On every exit, the check's package goes and the user's comes back.
touched=false
put_back() {
  local status=$?
  if $touched; then
    if [[ -n $(state) && $(state) != not-installed ]]; then
      apt_get purge -y -q "$package" >/dev/null || status=1
    fi
    if [[ -n $users_deb ]]; then
      apt_get install -y -q --allow-downgrades "$users_deb" >/dev/null &&
        "${as_root[@]}" apt-mark "$users_mark" "$package" >/dev/null || status=1
      [[ -z $users_hold ]] ||
        "${as_root[@]}" apt-mark hold "$package" >/dev/null || status=1
      local now
      now=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$package" \
        2>/dev/null || true)
      if [[ $now == "installed $users_version" ]]; then
        echo "install: put back the user's $package $users_version"
      else
        echo "install: FAILED to put back the user's $package" \
          "$users_version (now: '$now'); its package is $users_deb" >&2
        status=1
        trap - EXIT
        exit "$status" # the copy stays for the user to install by hand
      fi
    fi
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap put_back EXIT

touched=true
[[ -z $users_hold ]] || "${as_root[@]}" apt-mark unhold "$package" >/dev/null
for deb in "${debs[@]}"; do
  deb=$(realpath "$deb")
  [[ $(state) != installed ]] || apt_get purge -y -q "$package" >/dev/null
  echo "== installing $(basename "$deb") with apt"
  apt_get install -y -q "$deb" >/dev/null
  version=$(dpkg-query -W -f='${Version}' "$package")
  echo "installed $package $version"
  entry=/usr/share/applications/$app_id.desktop
  [[ -f $entry ]] || { echo "no desktop entry at $entry" >&2; exit 1; }
  /usr/bin/python3 tests/e2e/run_calculator_e2e.py --quick \
    tests/e2e/desktop_entry_launch.py "$entry"
  apt_get purge -y -q "$package" >/dev/null
  if [[ -n $(state) && $(state) != not-installed ]]; then
    echo "$package is still $(state) after purge" >&2
    exit 1
  fi
done
echo "install check passed: ${#debs[@]} package(s)"
