#!/usr/bin/python3
"""Memory of the calculator on a Wayland desktop against X11, side by side.

    bench/session-memory.py PROGRAM        (RUNS=9)

Three desktops run at once: an X server (Xvfb); a Wayland compositor that
draws no frames for Wayland clients (weston, headless, with Xwayland: the
set-up that GNOME gives a program); and one that draws them, as KDE's does
(sway, headless). The program is started in turn, run after run: on X11
(DISPLAY alone); on weston as the desktop starts it (WAYLAND_DISPLAY,
DISPLAY, XDG_SESSION_TYPE=wayland, no QT_QPA_PLATFORM); there with
QT_QPA_PLATFORM=wayland, Qt's own Wayland plugin and frame, which the user
may still choose; and on sway. Each run is measured once its window is on
the screen and drawn: the window is mapped (X11) or the compositor shows it
(Wayland), and the resident size has stopped growing. Prints the medians of the peak (VmHWM) and resident
(VmRSS) sizes and each one's ratio to X11. Reports only; passes no verdict.
"""

import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

from private_session import SessionError, wait_for  # noqa: E402
from process_memory import status_kib  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402
from x_window import XDesktop  # noqa: E402

TITLE = "Moravint Calculator"
MAP_TIMEOUT = 20
STEADY_SAMPLES = 5  # equal VmHWM readings in a row, SAMPLE_GAP apart
SAMPLE_GAP = 0.05


class Desktops(WaylandSession):
    """The Wayland desktop (weston with Xwayland), sway beside it, an X
    server of its own and one session bus; no accessibility bus, so that
    the program runs as most users run it."""

    RUNTIME_PREFIX = "session-memory-"

    def _base_environment(self):
        env = super()._base_environment()
        for name in [name for name in env if name.startswith("QT_")]:
            del env[name]
        env["LC_ALL"] = "C.UTF-8"
        return env

    def start(self):
        self.bus_address = self._start_session_bus(self._base_environment())
        self.x11_display = self._start_x_server()
        self.xwayland_display = self.start_compositor()
        self.sway_socket = self.start_framing_compositor()

    def x11(self):
        return self._with_extra(self._base_environment(), {
            "DISPLAY": self.x11_display,
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address})

    def wayland(self, **extra):
        return self.environment(**extra)

    def sway(self):
        return self.environment(WAYLAND_DISPLAY=self.sway_socket,
                                DISPLAY=None)


def x_window_mapped(display_name):
    """A viewable window with the title anywhere in the X tree (a window
    manager puts it into a frame)."""
    x = XDesktop(display_name)
    try:
        return bool(x.viewable(TITLE))
    finally:
        x.close()


def sway_shows(env):
    """sway lists the window among its views."""
    ipc = [os.path.join(os.path.dirname(env["WAYLAND_DISPLAY"]), n)
           for n in os.listdir(os.path.dirname(env["WAYLAND_DISPLAY"]))
           if n.startswith("sway-ipc.")]
    if not ipc:
        return False
    tree = subprocess.run(["swaymsg", "-s", ipc[0], "-t", "get_tree"],
                          capture_output=True, text=True, timeout=10).stdout
    return f'"name": "{TITLE}"' in tree


def measure(program, env, shown):
    """(VmHWM, VmRSS) in KiB once the window is shown and drawn."""
    process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        wait_for(shown, MAP_TIMEOUT, "the window")
        readings = []
        while (len(readings) < STEADY_SAMPLES
               or len(set(readings[-STEADY_SAMPLES:])) != 1):
            readings.append(status_kib(process.pid, "VmHWM"))
            time.sleep(SAMPLE_GAP)
        return readings[-1], status_kib(process.pid, "VmRSS")
    finally:
        process.terminate()
        process.wait(timeout=10)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    runs = int(os.environ.get("RUNS", "9"))
    desktops = Desktops()
    try:
        desktops.start()
        x11, wayland = desktops.x11(), desktops.wayland()
        forced = desktops.wayland(QT_QPA_PLATFORM="wayland")
        sway = desktops.sway()
        sessions = [
            ("X11 (Xvfb)", x11,
             lambda: x_window_mapped(x11["DISPLAY"])),
            ("Wayland desktop (weston)", wayland,
             lambda: desktops.shows(TITLE)),
            ("  same, QT_QPA_PLATFORM=wayland", forced,
             lambda: desktops.shows(TITLE)),
            ("Wayland desktop drawing frames (sway)", sway,
             lambda: sway_shows(sway)),
        ]
        figures = {name: [] for name, _, _ in sessions}
        for _ in range(runs):  # alternating, so drift hits all alike
            for name, env, shown in sessions:
                figures[name].append(measure(program, env, shown))
    except SessionError as error:
        sys.exit(f"session-memory: {error}")
    finally:
        desktops.close()

    def median(name, index):
        return statistics.median(f[index] for f in figures[name]) / 1024

    base_hwm, base_rss = median("X11 (Xvfb)", 0), median("X11 (Xvfb)", 1)
    print(f"-- memory once the window is shown, median of {runs} "
          "alternating runs")
    print(f"{'session':40} {'VmHWM MiB':>10} {'ratio':>6} "
          f"{'VmRSS MiB':>10} {'ratio':>6}")
    for name, _, _ in sessions:
        hwm, rss = median(name, 0), median(name, 1)
        print(f"{name:40} {hwm:10.1f} {hwm / base_hwm:6.2f} "
              f"{rss:10.1f} {rss / base_rss:6.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
