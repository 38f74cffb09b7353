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
import signal
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from run_calculator_e2e import (ACCESSIBLE_NAMES, CLIENT_SIZE,  # noqa: E402
                                NOTICE_BUTTON, NOTICE_TEXT, NOTICE_TITLE,
                                WINDOW_TITLE)
from wayland_session import SessionError, WaylandSession  # noqa: E402

DIVISION_BY_ZERO = [("7", "7."), ("/", "7."), ("0", "0.")]
READOUT_AFTER_NOTICE = "7."

STEP_TIMEOUT = 5
START_TIMEOUT = 20  # a sanitizer build starts slowly
RUN_DEADLINE = 50  # seconds; ctest's TIMEOUT for the test is longer

# _MOTIF_WM_HINTS: which of its fields count, and the maximize bits in them.
MWM_HINTS_FUNCTIONS = 1
MWM_HINTS_DECORATIONS = 2
MWM_FUNC_ALL = 1
MWM_FUNC_MAXIMIZE = 16
MWM_DECOR_ALL = 1
MWM_DECOR_MAXIMIZE = 64


class Failure(Exception):
    pass


class Interrupted(BaseException):
    pass


class ProgramEnded(BaseException):
    """Raised through the waits, which shrug off ordinary errors of objects
    that come and go."""


def expect(condition, message):
    if not condition:
        raise Failure(message)


class XSide:
    """What the compositor's window manager reads: the program's X windows
    on Xwayland, their hints, and the frames it put around them."""

    def __init__(self, display_name):
        from Xlib import display as xdisplay
        self._display = xdisplay.Display(display_name)
        self._root = self._display.screen().root
        atom = self._display.intern_atom
        self._utf8 = atom("UTF8_STRING")
        self._net_wm_name = atom("_NET_WM_NAME")
        self._motif_hints = atom("_MOTIF_WM_HINTS")
        self._wm_protocols = atom("WM_PROTOCOLS")
        self._wm_delete = atom("WM_DELETE_WINDOW")

    def close(self):
        self._display.close()

    def _title(self, window):
        prop = window.get_full_property(self._net_wm_name, self._utf8)
        return prop.value.decode("utf-8", "replace") if prop else None

    def viewable(self, title):
        """Viewable windows with that title anywhere in the tree: the window
        manager puts each top level into a frame window of its own."""
        from Xlib import X
        found = []
        pending = [self._root]
        while pending:
            window = pending.pop()
            try:
                children = window.query_tree().children
                if (window != self._root and self._title(window) == title
                        and window.get_attributes().map_state
                        == X.IsViewable):
                    found.append(window)
            except Exception:  # the window went away while we looked
                continue
            pending.extend(children)
        return found

    @staticmethod
    def size_hints(window):
        from Xlib import Xutil
        hints = window.get_wm_normal_hints()
        if hints is None:
            return None, None
        minimum = ((hints.min_width, hints.min_height)
                   if hints.flags & Xutil.PMinSize else None)
        maximum = ((hints.max_width, hints.max_height)
                   if hints.flags & Xutil.PMaxSize else None)
        return minimum, maximum

    def maximize_offered(self, window):
        """Whether the Motif hints, from which weston's window manager picks
        the frame's buttons, leave maximizing in, as a function or as a
        button. A field that the flags do not mark allows everything; with
        its ALL bit set, the other bits are the ones taken away."""
        prop = window.get_full_property(self._motif_hints, self._motif_hints)
        flags, functions, decorations = (
            prop.value[:3] if prop is not None and len(prop.value) >= 3
            else (0, 0, 0))

        def allows(marked, bits, all_bit, maximize_bit):
            if not flags & marked:
                return True
            return bool(bits & all_bit) != bool(bits & maximize_bit)

        return (allows(MWM_HINTS_FUNCTIONS, functions, MWM_FUNC_ALL,
                       MWM_FUNC_MAXIMIZE)
                or allows(MWM_HINTS_DECORATIONS, decorations, MWM_DECOR_ALL,
                          MWM_DECOR_MAXIMIZE))

    def transient_for(self, window):
        from Xlib import Xatom
        prop = window.get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW)
        return prop.value[0] if prop is not None and len(prop.value) else None

    def client_size(self, window):
        geometry = window.get_geometry()
        return geometry.width, geometry.height

    def ask_to_close(self, window):
        """What the window manager sends when the close box is clicked."""
        from Xlib import X
        from Xlib.protocol import event as xevent
        message = xevent.ClientMessage(
            window=window, client_type=self._wm_protocols,
            data=(32, [self._wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=0)
        self._display.flush()


class Accessibility:
    """The program as a screen reader meets it. pyatspi connects to the bus
    at import, so it is imported once the session's addresses are set."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self._context = GLib.MainContext.default()

    def wait_until(self, predicate, what, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            if interruption is not None:
                raise Interrupted(interruption)
            while self._context.pending():
                self._context.iteration(False)
            try:
                result = predicate()
            except Exception:  # objects come and go while the tree settles
                result = None
            if result:
                return result
            if time.monotonic() >= deadline:
                raise Failure(f"timed out after {timeout:g}s waiting for "
                              f"{what}")
            time.sleep(0.02)

    def application(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    @staticmethod
    def top_level(app, name):
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.name == name:
                return child
        return None

    def descendants(self, node):
        found = []
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                found.append(child)
                found.extend(self.descendants(child))
        return found

    def buttons(self, node):
        return [d for d in self.descendants(node)
                if d.getRole() == self.pyatspi.ROLE_PUSH_BUTTON]

    @staticmethod
    def press(node):
        """The button's own press action, as a screen reader invokes it."""
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise Failure(f"'{node.name}' offers the actions {names}, no "
                          "Press")
        action.doAction(names.index("Press"))


# Set by the signal handler as well as raised from it: raised inside a bus
# callback the exception would be swallowed, so the waits look here too.
interruption = None


class Run:
    def __init__(self, program, pictures):
        self.program_path = program
        self.pictures = pictures
        self.session = WaylandSession()
        self.program = None
        self.a11y = None
        self.x = None
        self.step = "start"

    def begin(self, step):
        self.step = step

    def passed(self):
        print(f"ok   {self.step}", flush=True)

    def wait(self, predicate, what, timeout=STEP_TIMEOUT):
        def unless_ended():
            if self.program is not None and self.program.poll() is not None:
                raise ProgramEnded()
            return predicate()
        return self.a11y.wait_until(unless_ended, what, timeout)

    def start_desktop(self):
        self.begin("start weston with Xwayland and the accessibility bus")
        self.session.start()
        self.a11y = Accessibility()
        self.x = XSide(self.session.display)
        self.passed()

    def launch(self, **extra_env):
        self.program = self.session.start_program(
            self.program_path, LC_ALL="C.UTF-8", LANGUAGE="", **extra_env)

        def window_ready():
            app = self.a11y.application(self.program.pid)
            window = app and self.a11y.top_level(app, WINDOW_TITLE)
            if not window:
                return None
            buttons = self.a11y.buttons(window)
            readouts = [d for d in self.a11y.descendants(window)
                        if d.getRole() == self.a11y.pyatspi.ROLE_LABEL
                        and d.name == "0."]
            if len(buttons) < len(ACCESSIBLE_NAMES) or len(readouts) != 1:
                return None
            return app, window, buttons, readouts[0]

        self.app, self.window, buttons, self.readout = self.wait(
            window_ready, f"a window '{WINDOW_TITLE}' with {len(ACCESSIBLE_NAMES)} "
            "buttons and the readout '0.' on the accessibility bus",
            START_TIMEOUT)
        self.buttons = {b.name: b for b in buttons}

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
        self.a11y.press(node)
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
        self.a11y.press(self.buttons[ACCESSIBLE_NAMES["="]])
        notice = self.wait(lambda: self.a11y.top_level(self.app,
                                                       NOTICE_TITLE),
                           f"a notice '{NOTICE_TITLE}'")
        texts = [d.name for d in self.a11y.descendants(notice)
                 if d.getRole() != self.a11y.pyatspi.ROLE_PUSH_BUTTON
                 and d.name]
        expect(NOTICE_TEXT in texts,
               f"the notice shows {texts}, expected '{NOTICE_TEXT}'")
        buttons = self.wait(lambda: self.a11y.buttons(notice),
                            "the notice's buttons")
        names = [b.name for b in buttons]
        expect(names == [NOTICE_BUTTON], f"the notice has the buttons "
               f"{names}, expected ['{NOTICE_BUTTON}']")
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
        self.a11y.press(buttons[0])
        self.wait(lambda: self.a11y.top_level(self.app, NOTICE_TITLE) is None,
                  "the notice to close")
        self.wait(lambda: self.readout.name == READOUT_AFTER_NOTICE,
                  f"the readout '{READOUT_AFTER_NOTICE}'")
        self.passed()

    def check_close(self):
        self.begin("closing the window ends the program")
        self.x.ask_to_close(self.x_window)
        try:
            status = self.program.wait(timeout=STEP_TIMEOUT * 2)
        except subprocess.TimeoutExpired:
            raise Failure("the program still runs after its window was "
                          "closed") from None
        expect(status == 0, f"the program ended with status {status}")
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
        self.a11y.press(self.buttons[ACCESSIBLE_NAMES["="]])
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
                self.program_path, output=output, WAYLAND_DISPLAY=socket,
                DISPLAY=None, WAYLAND_DEBUG="client", LC_ALL="C.UTF-8")

        def messages():
            with open(wire_log, errors="replace") as log:
                return log.read()
        width, height = CLIENT_SIZE
        geometry = f"set_window_geometry(0, 0, {width}, {height})"
        server_side = re.compile(
            r"zxdg_toplevel_decoration_v1@\d+\.configure\(2\)")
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

    def run(self):
        try:
            self.start_desktop()
            self.start_as_the_desktop_does()
            self.check_frame_hints()
            self.take_screenshot("wayland-window.png", WINDOW_TITLE)
            self.check_division_by_zero()
            self.check_close()
            self.check_user_choice_wins()
            self.check_stale_display()
            self.check_compositor_frames()
        except (Failure, SessionError, subprocess.SubprocessError) as failure:
            print(f"FAIL [{self.step}]: {failure}", flush=True)
            return 1
        except Interrupted as interrupted:
            print(f"FAIL [{self.step}]: {interrupted}", flush=True)
            return 1
        except ProgramEnded:
            print(f"FAIL [{self.step}]: the program ended with status "
                  f"{self.program.returncode}", flush=True)
            return 1
        finally:
            # Nothing may cut the teardown short.
            signal.alarm(0)
            signal.signal(signal.SIGTERM, signal.SIG_IGN)
            if self.x is not None:
                self.x.close()
            self.session.close()
        print("PASS", flush=True)
        return 0


def pictures_dir(argv, program):
    if os.environ.get("UPDATE_SCREENSHOT") == "1":
        return Path(__file__).resolve().parents[2] / "docs"
    if len(argv) > 2:
        return Path(argv[2])
    return Path(program).resolve().parent


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2

    def interrupt(number, _frame):
        global interruption
        interruption = f"interrupted by {signal.Signals(number).name}"
        raise Interrupted(interruption)

    signal.signal(signal.SIGTERM, interrupt)
    # ctest kills a test that outlives its timeout outright, with no chance
    # to tear the desktop down; so end well before that, by our own clock.
    signal.signal(signal.SIGALRM, interrupt)
    signal.alarm(RUN_DEADLINE)
    return Run(argv[1], pictures_dir(argv, argv[1])).run()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
