# shellcheck shell=bash
# The Debian mirrors that this machine's apt already uses, as places to make
# a system of another Debian release from: CI takes its packages from no
# host that the machine's owner did not choose.
#
#   apt_mirrors CODENAME [APT_DIR]
#
# prints, once each and in apt's order, the address of every enabled "deb"
# entry of APT_DIR (default /etc/apt) that serves Debian's main archive: its
# suite is the machine's own release (CODENAME) or one of the archive's
# names for a release (stable, testing, sid ...), with the main component.
# Entries of the security archive, of -updates and -backports, and other
# vendors' repositories serve no whole release and are left out. Reads both
# formats: one-line entries in sources.list and sources.list.d/*.list,
# deb822 stanzas in sources.list.d/*.sources. Fails when there is none.
apt_mirrors() {
  local codename=$1 dir=${2:-/etc/apt} files=() file
  [[ -f $dir/sources.list ]] && files+=("$dir/sources.list")
  for file in "$dir"/sources.list.d/*.list; do
    [[ -f $file ]] && files+=("$file")
  done
  local one_line=("${files[@]}") deb822=()
  for file in "$dir"/sources.list.d/*.sources; do
    [[ -f $file ]] && deb822+=("$file")
  done
  local found
  found=$(
    {
      ((${#one_line[@]} == 0)) || apt_mirrors_one_line "${one_line[@]}"
      ((${#deb822[@]} == 0)) || apt_mirrors_deb822 "${deb822[@]}"
    } | awk -v codename="$codename" '
      BEGIN { split(codename " stable oldstable oldoldstable testing unstable sid", names, " ")
              for (i in names) release[names[i]] = 1 }
      # TYPES URI SUITE COMPONENTS...
      $1 == "deb" && ($3 in release) {
        main = 0
        for (i = 4; i <= NF; i++) if ($i == "main") main = 1
        if (main && !seen[$2]++) print $2
      }'
  )
  [[ -n $found ]] || return 1
  echo "$found"
}

# "deb [ options ] URI SUITE COMPONENTS... # comment" lines, as
# "deb URI SUITE COMPONENTS...".
apt_mirrors_one_line() {
  sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$@" |
    awk '$1 == "deb" && NF >= 3 { print }'
}

# deb822 stanzas: "Field: value" lines, continued on lines that start with
# white space, a blank line between stanzas, "#" lines ignored; one
# "deb URI SUITE COMPONENTS..." line for each address and suite of a stanza
# whose Types include deb and that is not disabled.
apt_mirrors_deb822() {
  local file
  for file in "$@"; do
    awk '
      function flush(   t, u, s, nt, nu, ns, types, uris, suites, i, j) {
        if (tolower(field["enabled"]) != "no") {
          nt = split(field["types"], types, " ")
          nu = split(field["uris"], uris, " ")
          ns = split(field["suites"], suites, " ")
          for (t = 1; t <= nt; t++) if (types[t] == "deb")
            for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
              print "deb", uris[i], suites[j], field["components"]
        }
        delete field
        last = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { if (last != "") field[last] = field[last] " " $0; next }
      {
        colon = index($0, ":")
        if (colon == 0) next
        last = tolower(substr($0, 1, colon - 1))
        value = substr($0, colon + 1)
        gsub(/^[ \t]+|[ \t]+$/, "", value)
        field[last] = value
      }
      END { flush() }' "$file"
  done
}
