#!/usr/bin/env bash
# The install check (50-install-package.sh) leaves the machine as it found
# it when it fails: a stand-in for the user's own calculator package is
# installed (built here with dpkg-deb, from a file as a locally built package
# is, so that no archive holds it), then the install check is handed a
# package that fails it, and afterwards the user's version must be installed
# again with its own files, its manual or automatic mark and its hold; where
# the user had none, none may be left; where another package needs the
# user's, neither may go; where the user removed theirs but kept its
# configuration, that must stay. Each way of failing that matters: the
# package installs but is not what a desktop needs, and it does not install.
# Runs only where no calculator package is installed, since it installs
# stand-ins of it.
set -euo pipefail
cd "$(dirname "$0")/../.."
package=moravint-calculator
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_get() { "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 "$@"; }
state() {
  dpkg-query -W -f='${db:Status-Status} ${Version}' "$package" 2>/dev/null ||
    true
}
if [[ $(state) == installed* ]]; then
  echo "puts-back: $package is installed here; this check, which installs" \
    "stand-ins of it, does not run over it"
  exit 0
fi

scratch=$(mktemp -d)
# What it installed goes again, on every exit.
remove_stand_ins() {
  local name
  for name in moravint-ci-needs-calculator "$package"; do
    case $(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null) in
      "" | not-installed) continue ;;
    esac
    [[ -z $(apt-mark showhold "$name") ]] ||
      "${as_root[@]}" apt-mark unhold "$name" >/dev/null
    apt_get purge -y -q "$name" >/dev/null
  done
}
trap 'remove_stand_ins; rm -rf "$scratch"' EXIT
failures=0
fail() { echo "puts-back: FAILED: $*" >&2; failures=$((failures + 1)); }

# A package of the calculator's name: VERSION, a line in one of its files
# (the user's stand-in is told apart by it) and a Depends field, if any.
make_deb() {  # NAME VERSION MARKER [DEPENDS]
  local root=$scratch/$1
  mkdir -p "$root/DEBIAN" "$root/usr/share/doc/$package"
  echo "$3" >"$root/usr/share/doc/$package/marker"
  {
    echo "Package: $package"
    echo "Version: $2"
    echo "Architecture: all"
    echo "Maintainer: CI <ci@localhost>"
    [[ -z ${4:-} ]] || echo "Depends: $4"
    echo "Description: a stand-in of the calculator for a check of CI's"
  } >"$root/DEBIAN/control"
  dpkg-deb --root-owner-group --build "$root" "$scratch/$1.deb" >/dev/null
}
make_deb users 0.9.0-user1 "the user's own build"
# Installs but lacks the desktop entry; and one that apt cannot install.
make_deb lacking 2.0.0-lacking "the check's package"
make_deb uninstallable 2.0.0-uninstallable "the check's package" \
  moravint-no-such-package
# Another package of the user's that needs theirs: apt would remove it with
# the calculator, so the install check must leave both alone.
mkdir -p "$scratch/needing/DEBIAN"
printf '%s\n' "Package: moravint-ci-needs-calculator" "Version: 1" \
  "Architecture: all" "Maintainer: CI <ci@localhost>" \
  "Depends: $package" "Description: needs the calculator's stand-in" \
  >"$scratch/needing/DEBIAN/control"
dpkg-deb --root-owner-group --build "$scratch/needing" "$scratch/needing.deb" \
  >/dev/null

# The user's, removed but not purged: its configuration file is left, and
# the install check, whose purge would take it, must change nothing.
conffile=/etc/moravint-calculator-stand-in.conf
mkdir -p "$scratch/users/etc"
echo "the user's setting" >"$scratch/users$conffile"
echo "$conffile" >"$scratch/users/DEBIAN/conffiles"
dpkg-deb --root-owner-group --build "$scratch/users" \
  "$scratch/users-configured.deb" >/dev/null

marker=/usr/share/doc/$package/marker
# Each row: the user's package before the check (none, or its apt mark and
# whether it is held) | the package that fails the check.
while IFS='|' read -r users failing; do
  [[ -n $users ]] || continue
  remove_stand_ins
  if [[ $users == removed* ]]; then
    apt_get install -y -q "$scratch/users-configured.deb" >/dev/null
    apt_get remove -y -q "$package" >/dev/null
  elif [[ $users != none ]]; then
    apt_get install -y -q "$scratch/users.deb" >/dev/null
    "${as_root[@]}" apt-mark "${users%% *}" "$package" >/dev/null
    [[ $users != *held* ]] || "${as_root[@]}" apt-mark hold "$package" >/dev/null
    [[ $users != *needed* ]] ||
      apt_get install -y -q "$scratch/needing.deb" >/dev/null
  fi
  what="the user's package: $users; the check's: $failing"
  echo "== puts-back: $what"
  if bash .ci/checks/50-install-package.sh "$scratch/$failing.deb" \
    >"$scratch/out" 2>&1; then
    fail "$what: the install check passed with a package that must fail it"
  fi
  if [[ $users == none ]]; then
    [[ $(state) != installed* ]] || fail "$what: left $(state) installed"
    continue
  fi
  if [[ $users == removed* ]]; then
    [[ $(state) == "config-files 0.9.0-user1" ]] ||
      fail "$what: afterwards '$(state)', not the user's removed package"
    [[ $(cat "$conffile" 2>/dev/null) == "the user's setting" ]] ||
      fail "$what: the user's $conffile is gone"
    continue
  fi
  [[ $(state) == "installed 0.9.0-user1" ]] ||
    fail "$what: afterwards '$(state)', not the user's 0.9.0-user1"
  [[ $(cat "$marker" 2>/dev/null) == "the user's own build" ]] ||
    fail "$what: $marker is not the user's"
  mark=manual
  [[ -z $(apt-mark showauto "$package") ]] || mark=auto
  [[ $mark == "${users%% *}" ]] || fail "$what: marked $mark afterwards"
  held=no
  [[ -z $(apt-mark showhold "$package") ]] || held=yes
  if [[ $users == *held* ]]; then
    [[ $held == yes ]] || fail "$what: no longer held"
  else
    [[ $held == no ]] || fail "$what: held afterwards"
  fi
  if [[ $users == *needed* ]]; then
    [[ $(dpkg-query -W -f='${db:Status-Status}' moravint-ci-needs-calculator \
      2>/dev/null) == installed ]] ||
      fail "$what: the package that needs the user's is gone"
    apt_get purge -y -q moravint-ci-needs-calculator >/dev/null
  fi
  [[ -z $(apt-mark showhold "$package") ]] ||
    "${as_root[@]}" apt-mark unhold "$package" >/dev/null
done <<'CASES'
none|lacking
manual|lacking
auto held|uninstallable
manual held|lacking
manual needed by another|lacking
removed, its configuration kept|lacking
CASES

if ((failures > 0)); then
  echo "puts-back: the install check's last output:" >&2
  cat "$scratch/out" >&2
  exit 1
fi
echo "puts-back: the install check put the user's package back every time"
