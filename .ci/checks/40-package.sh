#!/usr/bin/env bash
# The Debian package: its desktop entry and AppStream metainfo validate, it
# holds what a desktop needs, the program unpacked from it opens its window
# under X, shows the divide-by-zero notice for 7 / 0 = and ends when its
# window is closed, and lintian finds no error in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
self=$PWD/.ci/checks/$(basename "$0")
app_id=org.moravint.Calculator

# Asks a window to close the way a window manager does (WM_DELETE_WINDOW);
# there is no window manager under Xvfb to do it.
close_window() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
delete = protocol.event.ClientMessage(
    window=window, client_type=d.intern_atom("WM_PROTOCOLS"),
    data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(delete, event_mask=X.NoEventMask)
d.sync()
PY
}

wait_until_gone() {  # NAME: the visible window of that name has gone
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Runs under X: starts the program, clicks 7 / 0 = and closes both windows.
smoke_test() {
  local program=$1
  QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible \
    --name '^Moravint Calculator$' | head -n 1) ||
    { echo "no window titled 'Moravint Calculator' appeared" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "window $WIDTH x $HEIGHT"
  # Button centres on the 427 x 198 layout, scaled to the window's size.
  click() {
    xdotool mousemove --sync --window "$window" \
      $(($1 * WIDTH / 427)) $(($2 * HEIGHT / 198)) click 1
    sleep 0.2
  }
  click 24 56    # 7
  click 192 136  # /
  click 24 176   # 0
  click 152 176  # =
  local notice
  notice=$(timeout 15 xdotool search --sync --onlyvisible \
    --name '^Calculator$' | head -n 1) ||
    { echo "7 / 0 = showed no notice titled 'Calculator'" >&2; return 1; }
  close_window "$notice"
  wait_until_gone '^Calculator$' ||
    { echo "the notice did not close" >&2; return 1; }
  close_window "$window"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null &&
    { echo "closing the window did not end the program" >&2; return 1; }
  trap - EXIT
  wait "$pid" || { echo "the program ended with status $?" >&2; return 1; }
}

if [[ ${1:-} == --smoke-test ]]; then
  smoke_test "$2"
  exit
fi

scripts/build-package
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

mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR=$scratch/runtime xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash "$self" --smoke-test "$root/usr/bin/moravint-calculator"

lintian --fail-on error "$deb"
echo "package check passed"
