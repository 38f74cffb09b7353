#!/usr/bin/python3
"""End-to-end run of the real calculator on a Wayland desktop whose
compositor draws no frames for Wayland clients, as GNOME's does: weston
(headless) with Xwayland, the program started as the desktop starts it
(WAYLAND_DISPLAY, DISPLAY and XDG_SESSION_TYPE=wayland, no QT_QPA_PLATFORM).

The program must come up through Xwayland, where the compositor draws the
frame from the window's X11 hints: fixed size and no maximize button, for
the calculator and for its notice. It is driven over the accessibility bus,
as a screen reader drives it (the compositor has no input devices, and
Xwayland has none to fake clicks with). Then the user's own QT_QPA_PLATFORM
must win over the program's choice, and a DISPLAY that leads nowhere must
not keep the window from coming up. Last, on a compositor that draws the
frames of Wayland clients (sway, as KDE's does), the program must stay on
Wayland and take that frame, without readying one of Qt's own.

    run_wayland_e2e.py PROGRAM [SCREENSHOT_DIR]

The pictures of the window and of the notice go to SCREENSHOT_DIR (default:
next to the program); with UPDATE_SCREENSHOT=1 to docs/ in the source tree.
"""

import os
import re
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import (ACCESSIBLE_NAMES, CLIENT_SIZE,  # noqa: E402
                               NOTICE_BUTTON, NOTICE_TITLE,
                               DIVISION_BY_ZERO,
                               READOUT_AFTER_NOTICE, WINDOW_TITLE)
import e2e_run  # noqa: E402
from e2e_run import (START_TIMEOUT, Failure, expect,  # noqa: E402
                     output_path, run_until)
from wayland_session import WaylandSession  # noqa: E402
from x_window import XDesktop  # noqa: E402


RUN_DEADLINE = 50  # seconds; ctest's TIMEOUT for the test is longer


def press(node):
    """The button's own press action, as a screen reader invokes it (the
    compositor has no input devices, and Xwayland none to fake clicks
    with)."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"'{node.name}' offers the actions {names}, no Press")
    action.doAction(names.index("Press"))


class Run(e2e_run.Run):
    def __init__(self, program, pictures):
        super().__init__(program, WaylandSession())
        self.pictures = pictures

    def start_desktop(self):
        self.begin("start weston with Xwayland and the accessibility bus")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.x = XDesktop(self.session.display)
        self.passed()

    def launch(self, **extra_env):
        self.program = self.session.start_program(
            self.program_path, LC_ALL="C.UTF-8", LANGUAGE="", **extra_env)
        self.find_window("0.", " on the accessibility bus")

    def start_as_the_desktop_does(self):
        self.begin("start the program as the desktop does; it comes up "
                   "through Xwayland")
        self.launch()
        windows = self.wait(lambda: self.x.viewable(WINDOW_TITLE),
                            f"an X window '{WINDOW_TITLE}' on Xwayland")
        expect(len(windows) == 1, f"expected one X window '{WINDOW_TITLE}', "
               f"found {len(windows)}")
        self.x_window = windows[0]
        self.passed()

    def check_frame_hints(self):
        self.begin("fixed size and no maximize button in the hints that the "
                   "compositor's frame follows")
        minimum, maximum = self.x.size_hints(self.x_window)
        expect(minimum == CLIENT_SIZE and maximum == CLIENT_SIZE,
               f"WM_NORMAL_HINTS: minimum {minimum}, maximum {maximum}; both "
               f"must be {CLIENT_SIZE}, so the frame can't resize")
        size = self.x.client_size(self.x_window)
        expect(size == CLIENT_SIZE, f"the client area is {size}, expected "
               f"{CLIENT_SIZE}")
        expect(not self.x.maximize_offered(self.x_window),
               "the Motif hints leave maximizing in, so the frame would "
               "draw a maximize button")
        self.passed()

    def take_screenshot(self, name, title):
        path = self.pictures / name
        self.begin(f"screenshot -> {path}")
        # Drawing follows the accessibility tree by an event loop turn or so.
        time.sleep(0.5)
        view = self.wait(lambda: self.session.view_geometry(title),
                         f"the compositor's view of '{title}'")
        self.session.screenshot(path, crop=view)
        self.passed()

    def press(self, caption, expected):
        node = self.buttons[ACCESSIBLE_NAMES[caption]]
        press(node)
        try:
            self.wait(lambda: self.readout.name == expected,
                      f"the readout '{expected}'")
        except Failure:
            raise Failure(f"after pressing '{caption}' the readout shows "
                          f"'{self.readout.name}', expected '{expected}'"
                          ) from None

    def check_division_by_zero(self):
        self.begin("press 7 / 0 and read the readout back")
        for caption, expected in DIVISION_BY_ZERO:
            self.press(caption, expected)
        self.passed()

        self.begin("press =: the notice, its text and its one button")
        press(self.buttons[ACCESSIBLE_NAMES["="]])
        notice = self.wait(lambda: self.a11y.top_level(self.app,
                                                       NOTICE_TITLE),
                           f"a notice '{NOTICE_TITLE}'")
        self.expect_notice_text(self.a11y.descendants(notice))
        buttons = self.wait(lambda: self.a11y.buttons(notice),
                            "the notice's buttons")
        self.expect_notice_button(buttons)
        expect(self.readout.name == "0.", f"the readout shows "
               f"'{self.readout.name}' while the notice is up")
        self.passed()

        self.begin(f"the notice's own X window: titled '{NOTICE_TITLE}' "
                   "for the compositor's frame to draw, transient for the "
                   "calculator, no maximize button")
        windows = self.wait(lambda: self.x.viewable(NOTICE_TITLE),
                            f"an X window '{NOTICE_TITLE}'")
        expect(len(windows) == 1, f"expected one X window '{NOTICE_TITLE}', "
               f"found {len(windows)}")
        notice_window = windows[0]
        owner = self.x.transient_for(notice_window)
        expect(owner == self.x_window.id, f"the notice is transient for "
               f"{owner and hex(owner)}, expected {hex(self.x_window.id)}")
        expect(not self.x.maximize_offered(notice_window),
               "the notice's Motif hints leave maximizing in")
        self.passed()
        self.take_screenshot("wayland-notice.png", NOTICE_TITLE)

        self.begin(f"press {NOTICE_BUTTON}: the notice goes, the readout "
                   f"shows '{READOUT_AFTER_NOTICE}'")
        press(buttons[0])
        self.wait(lambda: self.a11y.top_level(self.app, NOTICE_TITLE) is None,
                  "the notice to close")
        self.wait(lambda: self.readout.name == READOUT_AFTER_NOTICE,
                  f"the readout '{READOUT_AFTER_NOTICE}'")
        self.passed()

    def check_user_choice_wins(self):
        self.begin("QT_QPA_PLATFORM=wayland from the user wins: the window "
                   "comes up, on Wayland, not on Xwayland")
        self.launch(QT_QPA_PLATFORM="wayland")
        time.sleep(0.3)
        windows = self.x.viewable(WINDOW_TITLE)
        expect(not windows, "the program went to Xwayland although the "
               "user asked for Wayland")
        self.passed()
        # Qt's own frame, for the README's comparison.
        self.take_screenshot("wayland-qt-frame.png", WINDOW_TITLE)

        self.begin("on Wayland too, 7 / 0 = brings up the notice")
        for caption, expected in DIVISION_BY_ZERO:
            self.press(caption, expected)
        press(self.buttons[ACCESSIBLE_NAMES["="]])
        self.wait(lambda: self.a11y.top_level(self.app, NOTICE_TITLE),
                  f"a notice '{NOTICE_TITLE}'")
        self.passed()
        self.take_screenshot("wayland-qt-notice.png", NOTICE_TITLE)
        self.session.end(self.program)

    def check_stale_display(self):
        self.begin("with a DISPLAY that no X server answers the window still "
                   "comes up, through Qt's Wayland plugin")
        stale = os.path.join(self.session.runtime_dir, "no-x-server:0")
        self.launch(DISPLAY=stale)
        self.session.end(self.program)
        self.passed()

    def check_compositor_frames(self):
        self.begin("where the compositor draws the frames of Wayland "
                   "clients (sway), the program stays on Wayland, takes that "
                   "frame at its fixed size, and loads no Mesa")
        socket = self.session.start_framing_compositor()
        wire_log = os.path.join(self.session.runtime_dir, "wayland-debug.txt")
        with open(wire_log, "wb") as output:
            self.program = self.session.start_program(
                self.program_path, stderr=output, WAYLAND_DISPLAY=socket,
                DISPLAY=None, WAYLAND_DEBUG="client", LC_ALL="C.UTF-8")

        def messages():
            with open(wire_log, errors="replace") as log:
                return log.read()
        width, height = CLIENT_SIZE
        geometry = f"set_window_geometry(0, 0, {width}, {height})"
        # libwayland 1.21 writes "object@id", 1.23 "object#id".
        server_side = re.compile(
            r"zxdg_toplevel_decoration_v1[@#]\d+\.configure\(2\)")
        self.wait(lambda: server_side.search(messages())
                  and geometry in messages(),
                  "the compositor's frame and the window's geometry",
                  START_TIMEOUT)
        text = messages()
        for request in (f"set_min_size({width}, {height})",
                        f"set_max_size({width}, {height})"):
            expect(request in text, f"the program did not send {request}")
        sizes = re.findall(r"set_window_geometry\(0, 0, (\d+), (\d+)\)",
                           text)
        expect(sizes and all(s == (str(width), str(height)) for s in sizes),
               f"window geometries {sizes}: the frame is the compositor's, "
               f"so each must be {CLIENT_SIZE}, as minimum and maximum are")
        with open(f"/proc/{self.program.pid}/maps") as maps:
            loaded = {line.split()[-1] for line in maps if "/" in line}
        mesa = sorted(p for p in loaded
                      if re.search(r"libEGL_mesa|libLLVM|dri/", p))
        expect(not mesa, f"the program loaded {mesa}, which only Qt's own "
               "frame needs")
        self.session.end(self.program)
        self.passed()

    def steps(self):
        self.start_desktop()
        self.start_as_the_desktop_does()
        self.check_frame_hints()
        self.take_screenshot("wayland-window.png", WINDOW_TITLE)
        self.check_division_by_zero()
        self.check_close()
        self.check_user_choice_wins()
        self.check_stale_display()
        self.check_compositor_frames()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    pictures = output_path(argv, argv[1])
    return run_until(RUN_DEADLINE, lambda: Run(argv[1], pictures))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
