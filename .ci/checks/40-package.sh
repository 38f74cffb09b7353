#!/usr/bin/env bash
# The Debian package: its desktop entry and AppStream metainfo validate, it
# holds what a desktop needs, the program unpacked from it opens its window
# under X, shows the divide-by-zero notice for 7 / 0 = and ends when its
# window is closed, and lintian finds no error in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
app_id=org.moravint.Calculator

scripts/build-package
scripts/install-deps package-check
deb=$(ls build/package/moravint-calculator_*.deb)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/files"
expected=(./usr/bin/moravint-calculator
  ./usr/share/applications/$app_id.desktop
  ./usr/share/metainfo/$app_id.metainfo.xml
  ./usr/share/doc/moravint-calculator/copyright
  ./usr/share/man/man1/moravint-calculator.1.gz
  ./usr/share/icons/hicolor/scalable/apps/$app_id.svg)
for size in 32 48 64 128 256; do
  expected+=(./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png)
done
for file in "${expected[@]}"; do
  grep -qxF "$file" "$scratch/files" || { echo "package lacks $file" >&2; exit 1; }
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
# The screenshot's address is checked by hand: CI reaches no web site.
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

# The unpacked program, started and checked as the end-to-end test does it:
# its window, the notice for 7 / 0 =, and the end when the window closes.
scripts/install-deps e2e
/usr/bin/python3 tests/e2e/run_calculator_e2e.py --quick \
  "$root/usr/bin/moravint-calculator"

lintian --fail-on error "$deb"
echo "package check passed"
