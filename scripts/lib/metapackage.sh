# shellcheck shell=bash
# The local metapackage through which scripts/install-deps installs the
# packages of its groups, and whose removal lets scripts/uninstall take them
# again. Sourced, not run.
#
#   metapackage_build DIR BROUGHT PACKAGE...
#                             writes into DIR the metapackage's next version,
#                             depending on the PACKAGEs and on what the
#                             installed version depends on, and keeping the
#                             list of what the scripts installed: the
#                             installed version's and BROUGHT (a file, one
#                             package a line); sets metapackage_deb to its path
#   metapackage_installed     whether a version is installed
#   metapackage_before        prints the packages that were installed before
#                             its first version, one a line
#   metapackage_brought       prints the packages that the scripts' installs
#                             brought in, one a line
#   metapackage_cached_before prints the packages that were in apt's cache
#                             (/var/cache/apt/archives) before its first
#                             version, one a line

metapackage=moravint-calculator-deps
# Where the installed metapackage keeps the list of what was there before,
# and of what the scripts installed.
metapackage_before_list=/usr/share/$metapackage/installed-before
metapackage_brought_list=/usr/share/$metapackage/installed-by-the-scripts
metapackage_cached_list=/usr/share/$metapackage/cached-before

metapackage_installed() {
  [[ $(dpkg-query -W -f='${Status}' "$metapackage" 2>/dev/null) == \
    "install ok installed" ]]
}

metapackage_before() {
  metapackage_installed && [[ -f $metapackage_before_list ]] || return 0
  cat "$metapackage_before_list"
}

metapackage_cached_before() {
  metapackage_installed && [[ -f $metapackage_cached_list ]] || return 0
  cat "$metapackage_cached_list"
}

metapackage_brought() {
  metapackage_installed && [[ -f $metapackage_brought_list ]] || return 0
  cat "$metapackage_brought_list"
}

# The packages installed now, one a line (not those removed but for their
# configuration files).
installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' |
    awk '$1 == "ii" { print $2 }'
}

metapackage_build() {
  local dir=$1 brought=$2 version=1.1 old
  shift 2
  local -a depends=("$@")
  local root=$dir/$metapackage
  mkdir -p "$root/DEBIAN" "$root/usr/share/$metapackage"
  if metapackage_installed; then
    old=$(dpkg-query -W -f='${Version}' "$metapackage")
    version=1.$((${old#1.} + 1))
    # "a, b, c" to one name a line.
    local package
    while read -r package; do
      [[ -n $package ]] && depends+=("$package")
    done < <(dpkg-query -W -f='${Depends}\n' "$metapackage" | tr ',' '\n' |
      awk '{ print $1 }')
    metapackage_before >"$root$metapackage_before_list"
    metapackage_cached_before >"$root$metapackage_cached_list"
  else
    installed_packages >"$root$metapackage_before_list"
    find /var/cache/apt/archives -maxdepth 1 -name '*.deb' -printf '%f\n' |
      sort >"$root$metapackage_cached_list"
  fi
  { metapackage_brought; cat "$brought"; } | sort -u \
    >"$root$metapackage_brought_list"
  local list
  list=$(printf '%s\n' "${depends[@]}" | sort -u | paste -sd, - |
    sed 's/,/, /g')
  cat >"$root/DEBIAN/control" <<CONTROL
Package: $metapackage
Version: $version
Architecture: all
Maintainer: Moravint Calculator developers <calculator@moravint.org>
Section: metapackages
Priority: optional
Depends: $list
Description: packages that the Moravint Calculator's scripts installed
 Installed by scripts/install-deps of a Moravint Calculator checkout, to
 hold the packages that the scripts installed for building, testing and
 packaging the calculator. scripts/uninstall removes it and what it
 brought in, and keeps what was installed before its first version.
CONTROL
  metapackage_deb=$dir/${metapackage}_${version}_all.deb
  dpkg-deb --root-owner-group --build "$root" "$metapackage_deb" >/dev/null
  chmod 644 "$metapackage_deb"
}
