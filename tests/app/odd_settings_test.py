#!/usr/bin/python3
"""The real program under settings that make no sense, on Xvfb (1024 x 768):
a scale factor that is not a positive number, or that makes the window many
times larger than the screen; a font DPI out of reason; a font
configuration with no font in it.

Each must end in one of two ways, told on stderr and never on stdout:
- a usable window: the same size as with no setting at all (measured in
  this run), and one line that names the setting;
- exit status 1 with two or three lines, the first the program's own and
  naming the setting, and no window shown.
Never a process with no window, a 1 x 1 window or one tens of thousands of
pixels wide.

The time each case took is printed; it is not judged, beyond a limit that
only stops a hang from holding the test.

    odd_settings_test.py PROGRAM
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "e2e"))

import cannot_run_test  # noqa: E402
from cannot_run_test import HANG_LIMIT, Runner, XServers, check  # noqa: E402
from calculator_window import WINDOW_TITLE  # noqa: E402
from private_session import wait_for  # noqa: E402

SCREEN = "1024x768x24"
NO_FONTS = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>{cache}</cachedir></fontconfig>
"""

# (setting, value, what the program is to do)
FALLS_BACK, REFUSES = "falls back", "refuses"
CASES = [
    ("QT_SCALE_FACTOR", "0", FALLS_BACK),
    ("QT_SCALE_FACTOR", "-1", FALLS_BACK),
    ("QT_SCALE_FACTOR", "abc", FALLS_BACK),
    ("QT_SCALE_FACTOR", "1e9", REFUSES),
    # 427 x 5 device pixels on a 1024-pixel screen: over twice its width.
    ("QT_SCALE_FACTOR", "5", REFUSES),
    ("QT_FONT_DPI", "10000", FALLS_BACK),
    ("QT_FONT_DPI", "0", FALLS_BACK),
    ("QT_FONT_DPI", "-5", FALLS_BACK),
    ("FONTCONFIG_FILE", "{no_fonts}", REFUSES),
]


def top_levels(connection):
    """(width, height) of each mapped window that bears the title."""
    from Xlib import X
    found = []
    for window in connection.screen().root.query_tree().children:
        try:
            if (window.get_wm_name() == WINDOW_TITLE
                    and window.get_attributes().map_state == X.IsViewable):
                geometry = window.get_geometry()
                found.append((geometry.width, geometry.height))
        except Exception:  # gone while we looked
            continue
    return found


def shown_meanwhile(connection):
    """Sizes of the top levels mapped since the last call, however briefly
    (a window of a few pixels, such as a toolkit's hidden helpers, is not
    one that a user would see)."""
    from Xlib import X
    created, shown = {}, []
    while connection.pending_events():
        event = connection.next_event()
        if event.type == X.CreateNotify:
            created[event.window.id] = (event.width, event.height)
        elif event.type == X.MapNotify:
            size = created.get(event.window.id)
            if size and min(size) > 10:
                shown.append(size)
    return shown


def run_case(run, display, variables):
    """Starts the program; returns (exit status or None while it still
    runs, stdout, stderr, the sizes of the windows shown, however briefly,
    seconds taken)."""
    from Xlib import X, display as xdisplay
    connection = xdisplay.Display(display)
    # The server takes the last run's window away once it sees that
    # program's connection close, which may be after the program ended.
    wait_for(lambda: not top_levels(connection), HANG_LIMIT,
             "the last run's window to go")
    connection.screen().root.change_attributes(
        event_mask=X.SubstructureNotifyMask)
    connection.sync()
    start = time.monotonic()
    program = subprocess.Popen(
        [run.program], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        text=True, env=run.environment(DISPLAY=display, **variables))
    try:
        def settled():
            if program.poll() is not None:
                return "ended"
            return top_levels(connection) or None
        try:
            wait_for(settled, HANG_LIMIT, "the window or the end")
        except Exception:
            pass
        took = time.monotonic() - start
        # A window may take a moment to get its final size after mapping.
        time.sleep(0.3)
        status = program.poll()
        connection.sync()
        windows = shown_meanwhile(connection)
    finally:
        if program.poll() is None:
            program.terminate()
        try:
            out, err = program.communicate(timeout=5)
        except subprocess.TimeoutExpired:
            program.kill()
            out, err = program.communicate()
        connection.close()
    return status, out, err, windows, took


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    run = Runner(argv[1])
    servers = XServers()
    try:
        no_fonts = os.path.join(run.home, "no-fonts.conf")
        with open(no_fonts, "w") as conf:
            conf.write(NO_FONTS.format(cache=os.path.join(run.home, "fc")))
        display = servers.x_server()
        # A desktop session has its bus; without one, libdbus would try to
        # launch one for the program's accessibility bridge.
        bus = servers._spawn_announcing(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog",
             "--print-address={fd}"], "the session bus")

        session = {"DBUS_SESSION_BUS_ADDRESS": bus}
        status, out, err, windows, _ = run_case(run, display, session)
        check(status is None and len(windows) == 1 and not out and not err,
              f"no setting: one window, nothing printed ({windows}, "
              f"{out!r}, {err!r})")
        if not windows:
            return 1
        usual = windows[0]

        for name, value, expected in CASES:
            value = value.format(no_fonts=no_fonts)
            what = f"{name}={value!r}"
            status, out, err, windows, took = run_case(
                run, display, {**session, name: value})
            lines = err.splitlines()
            check(out == "", f"{what}: nothing on stdout ({out!r})")
            if expected == FALLS_BACK:
                check(status is None and windows == [usual],
                      f"{what}: the window at its usual size {usual} "
                      f"(status {status}, windows {windows})")
                check(len(lines) == 1 and name in lines[0]
                      and lines[0].startswith("moravint-calculator: "),
                      f"{what}: one line naming it ({lines})")
            else:
                check(status == 1 and not windows,
                      f"{what}: exit status 1 and no window (status "
                      f"{status}, windows {windows})")
                check(2 <= len(lines) <= 3 and name in lines[0]
                      and lines[0].startswith("moravint-calculator: "),
                      f"{what}: two or three lines, the first naming it "
                      f"({lines})")
            print(f"     after {took:.2f} s:", *lines, sep="\n     ",
                  flush=True)
    finally:
        servers.close()
        run.close()
    if cannot_run_test.failures:
        print(f"FAILED: {len(cannot_run_test.failures)} check(s)")
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
