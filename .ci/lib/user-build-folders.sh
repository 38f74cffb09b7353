# shellcheck shell=bash
# Whether CI left its warnings-as-errors in a build folder of the user's.
# Sourced by .ci/run, from the repository's top folder.
#
#   ci_user_flags                 prints each of the user's build folders
#                                 with its setting: "build/debug=ON"
#   ci_check_user_flags BEFORE    names every folder whose setting differs
#                                 from what ci_user_flags printed before the
#                                 run, or that the run made with it on; fails
#                                 if there is one
#
# Warnings as errors belong to CI's own build folders (build/ci-*); every
# other folder in build/ is the user's.
ci_user_flags() {
  local cache folder
  for cache in build/*/CMakeCache.txt; do
    [[ -f $cache ]] || continue
    folder=${cache%/CMakeCache.txt}
    [[ ${folder#build/} != ci-* ]] || continue
    echo "$folder=$(sed -n \
      's/^CMAKE_COMPILE_WARNING_AS_ERROR:[A-Z]*=//p' "$cache")"
  done
}

ci_check_user_flags() {  # WHAT ci_user_flags PRINTED BEFORE THE RUN
  local before=$1 entry folder flag was changed=0
  while IFS= read -r entry; do
    [[ -n $entry ]] || continue
    folder=${entry%%=*}
    flag=${entry#*=}
    if grep -qxF "$entry" <<<"$before"; then
      continue
    elif grep -q "^$folder=" <<<"$before"; then
      was=$(sed -n "s|^$folder=||p" <<<"$before")
    elif [[ -z $flag || $flag == OFF ]]; then
      continue
    else
      was="no such folder"
    fi
    echo "ci: $folder/CMakeCache.txt has CMAKE_COMPILE_WARNING_AS_ERROR" \
      "'$flag' after CI, before it '$was'" >&2
    changed=$((changed + 1))
  done < <(ci_user_flags)
  ((changed == 0)) || return 1
  echo "ci: no build folder of the user's has CI's warnings-as-errors"
}
