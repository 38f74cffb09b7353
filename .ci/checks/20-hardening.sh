#!/usr/bin/env bash
# Builds the program as the package ships it (the package preset, with the
# release flags) and shows that its hardening took effect on the built file:
# a position-independent executable, stack protector, fortified libc calls,
# full RELRO and immediate binding.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps build hardening

# With warnings as errors, as the other CI builds: the release flags let
# the compiler see more than a debug build does. CI's own preset for it
# (the package's flags, and warnings as errors) builds into build/ci-package,
# so that the flag stays out of build/package.
build=build/ci-package
cmake --preset ci-package
# The program and the translated desktop entry and metainfo, which the
# installation below takes along with it.
cmake --build --preset ci-package --target moravint-calculator desktop-metadata
program=$build/app/moravint-calculator

failures=0
fail() { echo "hardening: FAILED: $*" >&2; failures=$((failures + 1)); }

report=$(hardening-check --verbose "$program" || true)
echo "$report"
verdict() { sed -n "s/^ $1: //p" <<<"$report"; }

[[ $(verdict "Position Independent Executable") == yes ]] || fail "not PIE"
[[ $(verdict "Stack protected") == yes ]] || fail "no stack protector"
[[ $(verdict "Read-only relocations") == yes ]] || fail "no RELRO"
[[ $(verdict "Immediate binding") == yes ]] || fail "no BIND_NOW"

# The same from the ELF headers, without hardening-check's heuristics. The
# outputs are kept whole: grep -q ending a pipe early would fail it.
header=$(readelf -hW "$program")
dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf --dyn-syms -W "$program")
grep -Eq '^ *Type: *DYN' <<<"$header" || fail "ELF type is not DYN (PIE)"
grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || fail "no PIE flag"
grep -q GNU_RELRO <<<"$segments" || fail "no GNU_RELRO segment"
grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" ||
  fail "no BIND_NOW in the dynamic section"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "__stack_chk_fail not imported"

# Fortification only turns a call into its checked __*_chk form where the
# compiler knows the size of the destination and cannot prove the call
# safe. This program copies only through std::string and Qt, whose sizes are
# known at run time alone (memcpy/memmove/memset).
# hardening-check may therefore find only those unprotected ("no, only
# unprotected functions found") or nothing to protect ("unknown"). Neither
# says the flag is missing, so then two things must show that it works: every
# compile line of the program carries -D_FORTIFY_SOURCE, and a probe that
# writes into a fixed-size buffer, built with the same flags, gets the
# checked call.
fortify=$(verdict "Fortify Source functions")
case $fortify in
  yes*) ;;
  "unknown, no protectable libc functions used" | \
    "no, only unprotected functions found!")
    unprotected=$(sed -n 's/^\tunprotected: //p' <<<"$report" | sort -u |
      tr '\n' ' ')
    for name in $unprotected; do
      [[ $name == memcpy || $name == memmove || $name == memset ]] ||
        fail "unprotected $name, which a fortified build checks where it can"
    done
    if jq --version >/dev/null 2>&1; then
      lines=$(jq -r '.[].command' "$build/compile_commands.json")
    else
      lines=$(grep '"command"' "$build/compile_commands.json")
    fi
    missing=$(grep -v -- '-D_FORTIFY_SOURCE=[23]' <<<"$lines" || true)
    [[ -z $missing ]] || fail "compile lines without _FORTIFY_SOURCE: $missing"

    cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
    probe_dir=$(mktemp -d)
    trap 'rm -rf "$probe_dir"' EXIT
    cat >"$probe_dir/probe.cpp" <<'CPP'
#include <cstdio>
#include <cstring>
int main(int argc, char** argv) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%s", argc > 1 ? argv[1] : "");
  std::strcpy(buffer, argc > 2 ? argv[2] : "");
  return buffer[0];
}
CPP
    # shellcheck disable=SC2046 # the flags are meant to split
    $(cache CMAKE_CXX_COMPILER) $(cache CMAKE_CXX_FLAGS) \
      $(cache CMAKE_CXX_FLAGS_RELEASE) -o "$probe_dir/probe" \
      "$probe_dir/probe.cpp"
    probe_symbols=$(readelf --dyn-syms -W "$probe_dir/probe")
    grep -Eq '__(snprintf|strcpy)_chk' <<<"$probe_symbols" ||
      fail "the release flags do not fortify a fixed-size buffer"
    echo "hardening: fortify flags verified on every compile line and a probe"
    ;;
  *) fail "Fortify Source functions: $fortify" ;;
esac

# No run path that the dynamic loader would take as a folder relative to
# where the program is started: an empty entry means the current directory,
# and so does any entry that is not absolute, other than one that starts
# from the program's own folder ($ORIGIN). Checked on every program in the
# build tree, the package's program among them as it is installed.
check_run_path() {
  local file=$1 entries entry relative=0
  entries=$(readelf -dW "$file" |
    sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  [[ -n $entries ]] || return 0
  while IFS= read -r entry; do
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
    case $entry in
      /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
      *) relative=$((relative + 1)) ;;
    esac
  done < <(tr ':' '\n' <<<"$entries")
  [[ $relative -eq 0 ]] ||
    fail "$file: $relative run path entries relative to where it starts in [$entries]"
}
installed=$build/installed-for-check
rm -rf "$installed"
DESTDIR=$installed cmake --install "$build" --component calculator >/dev/null
installed_program=$(find "$installed" -type f -name moravint-calculator)
[[ -n $installed_program ]] || fail "no program installed under $installed"
programs=0
while IFS= read -r -d '' file; do
  readelf -h "$file" >/dev/null 2>&1 || continue
  check_run_path "$file"
  programs=$((programs + 1))
done < <(find "$build" -path "$build/CMakeFiles" -prune -o \
  -type f -perm -u+x -print0)
echo "hardening: no relative run path in $programs programs, $installed_program among them"

if [[ $failures -ne 0 ]]; then
  echo "hardening: $failures check(s) failed for $program" >&2
  exit 1
fi
echo "hardening: $program is PIE, stack-protected, fortified, full RELRO, BIND_NOW"
