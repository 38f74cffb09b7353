#!/usr/bin/python3
"""End-to-end run of the real calculator for what a desktop's dock or task
bar needs to show its icon and name: the running window matched to the
program's desktop file (packaging/org.moravint.Calculator.desktop), by the
rules the desktops apply.

- X11 (Xvfb): the window's WM_CLASS, instance or class, is the desktop
  file's StartupWMClass; without that key, its class is the desktop file's
  name without ".desktop".
- Wayland (sway, as the compositor reports its windows to docks over its
  own IPC, swaymsg -t get_tree): the window's app_id is the desktop file's
  name without ".desktop".

    run_desktop_match_e2e.py PROGRAM
"""

import configparser
import glob
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

from calculator_window import WINDOW_TITLE  # noqa: E402
import e2e_run  # noqa: E402
from e2e_run import expect, run_until  # noqa: E402
from desktop_session import DesktopSession  # noqa: E402
from private_session import wait_for  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402
from x_window import XDesktop  # noqa: E402

RUN_DEADLINE = 60
DESKTOP_FILE = os.path.join(here, "..", "..", "packaging",
                            "org.moravint.Calculator.desktop")


def desktop_entry():
    """(desktop file ID, its StartupWMClass or None)."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(DESKTOP_FILE, encoding="utf-8")
    file_id = os.path.basename(DESKTOP_FILE)[:-len(".desktop")]
    return file_id, entry["Desktop Entry"].get("StartupWMClass")


def sway_windows(tree):
    """(name, app_id) of every window in sway's tree."""
    found = []
    pending = [tree]
    while pending:
        node = pending.pop()
        if node.get("type") in ("con", "floating_con") and node.get("name"):
            found.append((node["name"], node.get("app_id")))
        pending.extend(node.get("nodes", []))
        pending.extend(node.get("floating_nodes", []))
    return found


class Run(e2e_run.Run):
    def __init__(self, program):
        super().__init__(program, DesktopSession())
        self.file_id, self.wm_class = desktop_entry()

    def check_x11(self):
        self.begin(f"X11: WM_CLASS matches {self.file_id}.desktop")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()  # the run's waits pump its bus
        self.x = XDesktop(self.session.display)
        self.program = self.session.start_program(
            self.program_path, LC_ALL="C.UTF-8")
        windows = self.wait(lambda: self.x.viewable_top_levels(WINDOW_TITLE),
                            f"a window '{WINDOW_TITLE}'",
                            e2e_run.START_TIMEOUT)
        instance, klass = windows[0].get_wm_class() or (None, None)
        if self.wm_class:
            expect(self.wm_class in (instance, klass),
                   f"WM_CLASS is ({instance!r}, {klass!r}); the desktop "
                   f"file's StartupWMClass is {self.wm_class!r}")
        else:
            expect(klass == self.file_id,
                   f"WM_CLASS is ({instance!r}, {klass!r}); without a "
                   f"StartupWMClass the class must be {self.file_id!r}")
        self.session.stop_program(self.program)
        self.program = None
        self.passed()

    def check_wayland(self):
        self.begin(f"Wayland (sway): app_id matches {self.file_id}.desktop")
        wayland = WaylandSession()
        try:
            socket = wayland.start_framing_compositor()
            ipc = wait_for(lambda: glob.glob(os.path.join(
                os.path.dirname(socket), "sway-ipc.*.sock")),
                e2e_run.START_TIMEOUT, "sway's IPC socket")[0]
            self.program = wayland.start_program(
                self.program_path, WAYLAND_DISPLAY=socket, DISPLAY=None,
                QT_QPA_PLATFORM="wayland", LC_ALL="C.UTF-8")

            def shown():
                tree = json.loads(subprocess.run(
                    ["swaymsg", "-s", ipc, "-r", "-t", "get_tree"],
                    check=True, capture_output=True, timeout=10).stdout)
                return [app_id for name, app_id in sway_windows(tree)
                        if name == WINDOW_TITLE]
            app_ids = self.wait(shown, f"sway showing '{WINDOW_TITLE}'",
                                e2e_run.START_TIMEOUT)
            expect(app_ids == [self.file_id],
                   f"sway shows the window with app_id {app_ids}, expected "
                   f"[{self.file_id!r}]")
            wayland.end(self.program)
            self.program = None
        finally:
            wayland.close()
        self.passed()

    def steps(self):
        self.check_x11()
        self.check_wayland()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_until(RUN_DEADLINE, lambda: Run(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
