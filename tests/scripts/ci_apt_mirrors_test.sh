#!/usr/bin/env bash
# .ci/lib/apt-mirrors.sh: the mirrors that CI makes another release's
# system from are those of the machine's own apt sources that serve a whole
# Debian release, in both formats apt reads, and none at all when there are
# none (CI then stops rather than choose a host itself).
#   ci_apt_mirrors_test.sh REPOSITORY
set -euo pipefail
source "$1/.ci/lib/apt-mirrors.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Each case: a name, then the files of an apt folder (a line "== PATH"
# starts one), then "-> " and the mirrors expected, in order ("-> none": it
# must fail). The machine's release is bookworm.
cases=$(
  cat <<'CASES'
# Debian 12's own deb822 file, with snapshot comments inside the stanzas.
== sources.list.d/debian.sources
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
-> http://deb.debian.org/debian
%%
# A classic sources.list with options, deb-src and a comment at the end.
== sources.list
# deb http://commented.example/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://ftp.de.debian.org/debian/ bookworm main contrib # the main one
deb-src http://src.example/debian bookworm main
deb http://security.debian.org/debian-security bookworm-security main
deb http://ftp.de.debian.org/debian/ bookworm-updates main
-> http://ftp.de.debian.org/debian/
%%
# Both formats, several addresses in one stanza, a disabled stanza, a
# stanza of deb-src only, a folded field, other vendors' repositories.
== sources.list.d/vendor.list
deb https://packages.cloud.google.com/apt cloud-sdk-bookworm main
== sources.list.d/local.list
deb http://mirror.local/debian stable main
== sources.list.d/off.sources
Enabled: no
Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
Components: main
== sources.list.d/multi.sources
Types: deb-src
URIs: http://only-src.example/debian
Suites: bookworm
Components: main

types: deb deb-src
URIs: http://one.example/debian
 http://two.example/debian
Suites: bookworm
Components: contrib
 main

Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main
-> http://mirror.local/debian http://one.example/debian http://two.example/debian
%%
# The same mirror twice is one mirror; a suite without main is none.
== sources.list
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://contrib-only.example/debian bookworm contrib
== sources.list.d/debian.sources
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
-> http://deb.debian.org/debian
%%
# Only the security archive and another vendor's: none.
== sources.list
deb http://security.debian.org/debian-security bookworm-security main
deb https://packages.cloud.google.com/apt cloud-sdk-bookworm main
-> none
%%
# No sources at all: none.
-> none
CASES
)

number=0
while IFS= read -r -d '%' block || [[ -n $block ]]; do
  block=${block#%}
  [[ -n ${block//[$'\n ']/} ]] || continue
  number=$((number + 1))
  dir=$scratch/case-$number
  mkdir -p "$dir/sources.list.d"
  file=/dev/null expected=
  while IFS= read -r line; do
    case $line in
      "== "*) file=$dir/${line#== }; : >"$file" ;;
      "-> "*) expected=${line#-> } ;;
      "#"*) [[ $file == /dev/null ]] || echo "$line" >>"$file" ;;
      *) echo "$line" >>"$file" ;;
    esac
  done <<<"$block"
  title=$(grep -m1 '^#' <<<"$block" || echo "case $number")
  status=0
  got=$(apt_mirrors bookworm "$dir" | paste -sd ' ') || status=$?
  if [[ $expected == none ]]; then
    [[ $status != 0 && -z $got ]] || fail "$title: '$got', expected none"
  else
    [[ $status == 0 ]] || fail "$title: failed, expected '$expected'"
    [[ $got == "$expected" ]] || fail "$title: '$got', not '$expected'"
  fi
done <<<"$cases"

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "the mirrors come from the machine's apt sources, in both formats"
