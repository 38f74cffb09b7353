#!/usr/bin/env bash
# Where the scripts cannot become root (no sudo; sudo refuses; sudo needs a
# password and there is no terminal to ask on), scripts/install-deps, called
# from a script that named its log as scripts/run-calculator does, ends with
# exit status 1 before it runs apt, says why and gives the command to run
# next, and the log it named holds the same. A fake sudo on PATH plays sudo;
# a fake id makes the caller an ordinary user.
#   as_root_test.sh REPOSITORY
set -euo pipefail
repository=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A checkout with the real scripts and one group of a package that no
# system has, and a caller that names its log first.
checkout=$scratch/checkout
mkdir -p "$checkout/scripts/deps"
cp -r "$repository/scripts/install-deps" "$repository/scripts/lib" \
  "$checkout/scripts/"
echo "moravint-test-package-that-no-system-has" >"$checkout/scripts/deps/absent.txt"
cat >"$checkout/scripts/run-something" <<'SCRIPT'
#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
steps_log run-something
say "run-something: the whole output goes to $STEPS_LOG"
scripts/install-deps absent
echo "run-something: went on after install-deps"
SCRIPT
chmod +x "$checkout/scripts/run-something"

# Fakes: "id -u" says 1000; sudo fails at once with -n (a password is
# needed) and as "sudo -v" (the password was refused); anything else it
# would run is recorded, which must not happen.
fakes=$scratch/fakes
mkdir "$fakes"
cat >"$fakes/id" <<'FAKE'
#!/bin/sh
[ "$1" = -u ] && { echo 1000; exit 0; }
exec /usr/bin/id "$@"
FAKE
cat >"$fakes/sudo" <<FAKE
#!/bin/sh
case "\$1" in
-n) echo "sudo: a password is required" >&2; exit 1 ;;
-v) echo "Sorry, try again." >&2; exit 1 ;;
esac
echo "\$*" >>"$scratch/sudo-ran"
exit 0
FAKE
chmod +x "$fakes/id" "$fakes/sudo"
# A PATH without any sudo: the system's programs but sudo, linked.
nosudo=$scratch/nosudo
mkdir "$nosudo"
for program in /usr/bin/* /bin/*; do
  name=${program##*/}
  [[ $name == sudo || -e $nosudo/$name ]] || ln -s "$program" "$nosudo/$name"
done
ln -sf "$fakes/id" "$nosudo/id"

# Each row: PATH | how it is started (setsid: without a terminal; script:
# on a terminal of its own) | the reason it must give.
while IFS='|' read -r path start reason; do
  [[ -n $path ]] || continue
  rm -rf "$checkout/build" "$scratch/sudo-ran"
  case $path in
    fake) run_path=$fakes:/usr/bin:/bin ;;
    nosudo) run_path=$nosudo ;;
  esac
  status=0
  case $start in
    setsid) runner=(setsid --wait "$checkout/scripts/run-something") ;;
    script) runner=(script -qec "$checkout/scripts/run-something" /dev/null) ;;
  esac
  shown=$(env -u STEPS_LOG -u STEPS_COMMAND -u VERBOSE PATH="$run_path" \
    "${runner[@]}" </dev/null 2>&1) || status=$?
  shown=${shown//$'\r'/}
  what="$path sudo, $start: '$reason'"
  [[ $status == 1 ]] || fail "$what: exit status $status, not 1: $shown"
  for line in "$reason" "cd $checkout && scripts/run-something"; do
    grep -qF -- "$line" <<<"$shown" || fail "$what: '$line' not shown: $shown"
  done
  if [[ $path == fake ]]; then
    grep -qF -- "sudo scripts/run-something" <<<"$shown" ||
      fail "$what: the command as root is not shown: $shown"
  fi
  grep -qF "went on" <<<"$shown" && fail "$what: the caller went on"
  [[ ! -e $scratch/sudo-ran ]] ||
    fail "$what: sudo was asked to run $(cat "$scratch/sudo-ran")"
  # Every log it names holds what happened.
  named=$(grep -o "$checkout/build/logs/[^ ]*\.log" <<<"$shown" | sort -u)
  [[ -n $named ]] || fail "$what: no log named: $shown"
  for log in $named; do
    grep -qF -- "$reason" "$log" 2>/dev/null ||
      fail "$what: the log $log does not say why"
    grep -qF -- "cd $checkout && scripts/run-something" "$log" 2>/dev/null ||
      fail "$what: the log $log does not say what to do"
  done
done <<'ROWS'
fake|setsid|sudo needs a password but there is no terminal to ask for it on
fake|script|sudo did not let you in
nosudo|setsid|there is no sudo
ROWS

((failures == 0))
