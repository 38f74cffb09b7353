#!/usr/bin/python3
"""End-to-end run of the real calculator under a real window manager
(openbox on Xvfb, 1024 x 768 at 96 dpi), for what only a window manager
does to a window:

- its place: at the described place at scale 1, and wholly inside the
  screen's available area (panels excluded), frame included, wherever the
  framed window fits there, even where a scale factor puts the described
  place partly off it;
- the EWMH requests for full screen and maximized (_NET_WM_STATE), which
  must leave the window at its one size;
- minimizing the notice (WM_CHANGE_STATE, as a minimize button sends it):
  the notice may not be lost; here the calculator goes with it, and both
  come back when the calculator is activated, as a task bar does it.

The buttons are pressed through the accessibility bus.

    run_window_manager_e2e.py PROGRAM [WIDTHxHEIGHT]

With a screen size, only the place is checked: at scales 1 to 3 on that
screen, then again with a panel along its bottom edge (a dock window with a
strut, as a desktop's task bar is).
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import (ACCESSIBLE_NAMES, CLIENT_ORIGIN,  # noqa: E402
                               CLIENT_SIZE, NOTICE_TITLE,
                               READOUT_AFTER_NOTICE, WINDOW_TITLE)
import e2e_run  # noqa: E402
from e2e_run import Failure, expect, run_until  # noqa: E402
from desktop_session import DesktopSession  # noqa: E402
from x_window import XDesktop  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402

RUN_DEADLINE = 60
SCREEN = (1024, 768)
PANEL_HEIGHT = 48
ICONIC, NORMAL = 3, 1  # WM_STATE


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"'{node.name}' offers the actions {names}, no Press")
    action.doAction(names.index("Press"))


class WindowManager:
    """What the run asks of the X server beside XDesktop: the frame that the
    window manager put around a window, window states, and the client
    messages that a window menu or a task bar sends."""

    def __init__(self, x):
        self.x = x
        self.d = x._display
        self.root = x._root

    def running(self):
        """Whether a window manager has announced itself (EWMH)."""
        prop = self.root.get_full_property(
            self.atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType)
        return prop is not None and len(prop.value) > 0

    def frames_a_window(self):
        """Whether the window manager frames a window mapped now: it has
        announced itself (running) before it reads its theme and starts
        taking windows, and a window mapped in between is never framed.
        Maps a small window of its own, waits for its frame, destroys it."""
        probe = self.root.create_window(0, 0, 16, 16, 0,
                                        X.CopyFromParent)
        probe.set_wm_name("moravint e2e probe")
        probe.map()
        self.d.flush()
        try:
            deadline = time.monotonic() + 1
            while time.monotonic() < deadline:
                if self.framed(probe):
                    return True
                time.sleep(0.02)
            return False
        finally:
            probe.destroy()
            self.d.sync()

    def atom(self, name):
        return self.d.intern_atom(name)

    def frame(self, window):
        """(left, top, width, height) of the top-level ancestor: the frame."""
        top = window
        while True:
            parent = top.query_tree().parent
            if parent == self.root:
                break
            top = parent
        g = top.get_geometry()
        return g.x, g.y, g.width, g.height

    def framed(self, window):
        return window.query_tree().parent != self.root

    def net_states(self, window):
        prop = window.get_full_property(self.atom("_NET_WM_STATE"),
                                        X.AnyPropertyType)
        return {self.d.get_atom_name(a) for a in (prop.value if prop else [])}

    def wm_state(self, window):
        prop = window.get_full_property(self.atom("WM_STATE"),
                                        X.AnyPropertyType)
        return prop.value[0] if prop is not None and len(prop.value) else None

    def send(self, window, name, data):
        message = xevent.ClientMessage(window=window,
                                       client_type=self.atom(name),
                                       data=(32, data + [0] * (5 - len(data))))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.d.flush()

    def ask_state(self, window, *states):
        add = 1
        atoms = [self.atom(s) for s in states] + [0]
        self.send(window, "_NET_WM_STATE", [add, atoms[0], atoms[1], 1])

    def iconify(self, window):
        self.send(window, "WM_CHANGE_STATE", [ICONIC])

    def activate(self, window):
        self.send(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])

    def work_area(self):
        """(left, top, width, height) of the first desktop's work area, the
        screen without the panels, as the window manager announces it."""
        prop = self.root.get_full_property(self.atom("_NET_WORKAREA"),
                                           X.AnyPropertyType)
        return tuple(prop.value[:4]) if prop and len(prop.value) >= 4 \
            else None

    def add_bottom_panel(self, screen, height):
        """A dock window along the bottom edge that reserves its height with
        a strut (_NET_WM_STRUT_PARTIAL), as a task bar does."""
        width, screen_height = screen
        panel = self.root.create_window(
            0, screen_height - height, width, height, 0, X.CopyFromParent)
        cardinal = self.atom("CARDINAL")
        panel.change_property(self.atom("_NET_WM_WINDOW_TYPE"),
                              self.atom("ATOM"), 32,
                              [self.atom("_NET_WM_WINDOW_TYPE_DOCK")])
        panel.change_property(self.atom("_NET_WM_STRUT"), cardinal, 32,
                              [0, 0, 0, height])
        panel.change_property(self.atom("_NET_WM_STRUT_PARTIAL"), cardinal,
                              32, [0, 0, 0, height, 0, 0, 0, 0, 0, 0,
                                   0, width - 1])
        panel.map()
        self.d.flush()
        return panel


def inside(rect, area):
    left, top, width, height = rect
    a_left, a_top, a_width, a_height = area
    return (left >= a_left and top >= a_top
            and left + width <= a_left + a_width
            and top + height <= a_top + a_height)


class Run(e2e_run.Run):
    def __init__(self, program, screen=None):
        super().__init__(program, DesktopSession())
        self.screen = screen or SCREEN
        self.place_only = screen is not None

    def start_desktop(self):
        width, height = self.screen
        self.begin(f"start Xvfb ({width} x {height}), the buses and openbox")
        self.session.start(f"{width}x{height}x24")
        self.session._spawn(["openbox", "--sm-disable"],
                            env=self.session.environment(),
                            stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.x = XDesktop(self.session.display)
        self.wm = WindowManager(self.x)
        self.wait(self.wm.running, "openbox to manage the screen",
                  e2e_run.START_TIMEOUT)
        self.wait(self.wm.frames_a_window, "openbox to frame a window",
                  e2e_run.START_TIMEOUT)
        self.passed()

    def launch(self, **extra_env):
        self.program = self.session.start_program(
            self.program_path, LC_ALL="C.UTF-8", LANGUAGE="",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **extra_env)
        self.find_window("0.")
        windows = self.wait(lambda: [w for w in self.x.viewable(WINDOW_TITLE)
                                     if self.wm.framed(w)],
                            f"openbox's frame around '{WINDOW_TITLE}'")
        self.x_window = windows[0]
        # The frame arrives, then the window's own answer to it.
        time.sleep(0.5)

    def check_place(self, scales=("1", "2", "3"), where=""):
        area = self.wait(self.wm.work_area, "openbox's work area")
        for scale in scales:
            self.begin(f"QT_SCALE_FACTOR={scale}: the window, frame "
                       f"included, inside the available area {area}{where}")
            self.launch(QT_SCALE_FACTOR=scale)
            frame = self.wm.frame(self.x_window)
            client = self.x.client_geometry(self.x_window)
            if scale == "1":
                expect(client[:2] == CLIENT_ORIGIN, f"the client area is at "
                       f"{client[:2]}, expected {CLIENT_ORIGIN}")
            if frame[2] <= area[2] and frame[3] <= area[3]:
                expect(inside(frame, area), f"the frame {frame} runs out of "
                       f"the available area {area} (client area {client})")
            else:
                # Larger than the area: its top-left corner and title bar
                # stay on it, so it can be moved and closed.
                def at_edge(start, length, a_start, a_length):
                    if length <= a_length:
                        return start >= a_start
                    return start == a_start
                expect(at_edge(frame[0], frame[2], area[0], area[2])
                       and at_edge(frame[1], frame[3], area[1], area[3]),
                       f"the frame {frame}, larger than the available area "
                       f"{area}, does not start at its edge")
            self.session.stop_program(self.program)
            self.passed()

    def check_place_with_panel(self):
        self.begin(f"a panel {PANEL_HEIGHT} pixels high along the bottom "
                   "edge, which openbox leaves out of the work area")
        self.program = None  # the last one has ended
        self.panel = self.wm.add_bottom_panel(self.screen, PANEL_HEIGHT)
        width, height = self.screen
        self.wait(lambda: self.wm.work_area() == (0, 0, width,
                                                  height - PANEL_HEIGHT),
                  "the work area without the panel")
        self.passed()
        self.check_place(("1", "2", "3"), " beside the panel")

    def check_stretch_requests(self):
        self.launch()
        size = self.x.client_size(self.x_window)
        frame = self.wm.frame(self.x_window)[2:]
        for what, states in (
                ("full screen", ["_NET_WM_STATE_FULLSCREEN"]),
                ("maximized", ["_NET_WM_STATE_MAXIMIZED_VERT",
                               "_NET_WM_STATE_MAXIMIZED_HORZ"])):
            self.begin(f"a request for {what} leaves the window at "
                       f"{CLIENT_SIZE}")
            self.wm.ask_state(self.x_window, *states)
            time.sleep(0.5)

            def back():
                return (not (self.wm.net_states(self.x_window) & set(states))
                        and self.x.client_size(self.x_window) == size
                        and self.wm.frame(self.x_window)[2:] == frame)
            try:
                self.wait(back, f"the window back at its size, without "
                          f"{states}")
            except Failure:
                raise Failure(
                    f"after asking for {what}: states "
                    f"{sorted(self.wm.net_states(self.x_window))}, client "
                    f"{self.x.client_size(self.x_window)}, frame "
                    f"{self.wm.frame(self.x_window)[2:]}") from None
            expect(size == CLIENT_SIZE, f"the client area is {size}")
            self.passed()

    def check_minimized_notice(self):
        self.begin("7 / 0 = brings up the notice")
        for caption, readout in (("7", "7."), ("/", "7."), ("0", "0.")):
            press(self.buttons[ACCESSIBLE_NAMES[caption]])
            self.wait(lambda: self.readout.name == readout,
                      f"the readout '{readout}'")
        press(self.buttons[ACCESSIBLE_NAMES["="]])
        notice = self.wait(lambda: self.a11y.top_level(self.app,
                                                       NOTICE_TITLE),
                           f"a notice '{NOTICE_TITLE}'")
        windows = self.wait(lambda: [w for w in self.x.viewable(NOTICE_TITLE)
                                     if self.wm.framed(w)],
                            f"an X window '{NOTICE_TITLE}'")
        notice_window = windows[0]
        self.passed()

        self.begin("minimizing the notice takes the calculator with it")
        self.wm.iconify(notice_window)
        self.wait(lambda: self.wm.wm_state(notice_window) == ICONIC,
                  "the notice minimized")
        self.wait(lambda: self.wm.wm_state(self.x_window) == ICONIC,
                  "the calculator minimized with it (it is on screen, "
                  "taking no clicks, with the notice out of sight)")
        self.passed()

        self.begin("activating the calculator brings both back, the notice "
                   "on top")
        self.wm.activate(self.x_window)
        self.wait(lambda: self.wm.wm_state(self.x_window) == NORMAL,
                  "the calculator back")
        self.wait(lambda: self.wm.wm_state(notice_window) == NORMAL
                  and notice_window in self.x.viewable(NOTICE_TITLE),
                  "the notice back on screen")
        self.passed()

        self.begin(f"OK on the notice: the readout '{READOUT_AFTER_NOTICE}'")
        buttons = self.wait(lambda: self.a11y.buttons(notice),
                            "the notice's buttons")
        press(buttons[0])
        self.wait(lambda: self.readout.name == READOUT_AFTER_NOTICE,
                  f"the readout '{READOUT_AFTER_NOTICE}'")
        self.passed()

    def steps(self):
        self.start_desktop()
        self.check_place()
        if self.place_only:
            self.check_place_with_panel()
            return
        self.check_stretch_requests()
        self.check_minimized_notice()
        self.check_close()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    screen = None
    if len(argv) > 2:
        screen = tuple(int(n) for n in argv[2].split("x"))
    return run_until(RUN_DEADLINE, lambda: Run(argv[1], screen))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
