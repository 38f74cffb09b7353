#!/usr/bin/env bash
# Installs Debian packages of the calculator with apt, as a user installs
# them, starts each from its desktop entry as a desktop's menu does, checks
# the window and the divide-by-zero notice, and removes it again.
#   .ci/checks/50-install-package.sh [DEB...]   default: the one that
#                                               scripts/build-package wrote
# Another release's package is checked the same way: CI hands the package
# built on the other release to this script.
set -euo pipefail
cd "$(dirname "$0")/../.."
app_id=org.moravint.Calculator
debs=("$@")
if [[ ${#debs[@]} -eq 0 ]]; then
  compgen -G "build/package/moravint-calculator_*.deb" >/dev/null ||
    scripts/build-package
  debs=(build/package/moravint-calculator_*.deb)
fi
scripts/install-deps e2e
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

for deb in "${debs[@]}"; do
  deb=$(realpath "$deb")
  echo "== installing $(basename "$deb") with apt"
  "${as_root[@]}" apt-get install -y -q "$deb" >/dev/null
  version=$(dpkg-query -W -f='${Version}' moravint-calculator)
  echo "installed moravint-calculator $version"
  entry=/usr/share/applications/$app_id.desktop
  [[ -f $entry ]] || { echo "no desktop entry at $entry" >&2; exit 1; }
  /usr/bin/python3 tests/e2e/run_calculator_e2e.py --quick \
    tests/e2e/desktop_entry_launch.py "$entry"
  "${as_root[@]}" apt-get purge -y -q moravint-calculator >/dev/null
  if dpkg-query -W -f='${Status}' moravint-calculator 2>/dev/null |
    grep -q installed; then
    echo "moravint-calculator is still installed after purge" >&2
    exit 1
  fi
done
echo "install check passed: ${#debs[@]} package(s)"
