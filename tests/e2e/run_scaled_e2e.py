#!/usr/bin/python3
"""End-to-end run of the real calculator program on a scaled desktop: where
the accessibility bus says the window, the readout and each button are, on
the screen and inside the window, against where the X server has the
window and the layout scaled, and clicks at the reported centres.

    run_scaled_e2e.py PROGRAM

First at one device pixel per pixel, which gives the layout inside the
window; then with QT_SCALE_FACTOR=1.5, and with Xft.dpi 144 among the X
resources, from which Qt scales by the same 1.5. Qt's X11 platform reads
Xft.dpi from the root window's RESOURCE_MANAGER, as xrdb sets it; here it
is set the same way.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import ACCESSIBLE_NAMES, WINDOW_TITLE  # noqa: E402
from desktop_session import DesktopSession  # noqa: E402
import e2e_run  # noqa: E402
from e2e_run import Failure, run_until  # noqa: E402
import x_window  # noqa: E402

# (what the desktop does, the scale it makes, environment, X resources)
SCALED_DESKTOPS = [
    ("QT_SCALE_FACTOR=1.5", 1.5, {"QT_SCALE_FACTOR": "1.5"}, None),
    ("Xft.dpi 144", 1.5, {}, "Xft.dpi:\t144\n"),
]
# Each key with the readout it leaves, so that a click that lands on a
# neighbour shows at once.
CLICKS = [("1", "1."), ("2", "12."), ("+", "12."), ("3", "3."), ("=", "15")]

RUN_DEADLINE = 100  # seconds; ctest's TIMEOUT for the test is longer


def edges(rect):
    x, y, width, height = rect
    return (x, y, x + width, y + height)


def near(reported, exact, slack=1):
    """Each edge within slack device pixels: the window's corner and each
    control's edges are rounded to whole pixels on their own."""
    return all(abs(a - b) <= slack
               for a, b in zip(edges(reported), edges(exact)))


def scaled(rect, scale):
    x, y, width, height = rect
    return (x * scale, y * scale, width * scale, height * scale)


class Run(e2e_run.Run):
    def __init__(self, program):
        super().__init__(program, DesktopSession())
        self.known_faults = {}  # desktop: (parts, one example)

    def start_desktop(self):
        self.begin("start an X server and the accessibility bus")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.x = x_window.XDesktop(self.session.display)
        x_window.park_pointer(0, 0)
        self.passed()

    def launch(self, desktop, env, resources):
        self.begin(f"start the program ({desktop}) and find its window over "
                   "AT-SPI")
        self.x.set_resources(resources)
        self.program = self.session.start_program(
            self.program_path, QT_QPA_PLATFORM="xcb",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANGUAGE="",
            LC_ALL="C.UTF-8", **env)
        self.find_window("0.")
        windows = self.x.viewable_top_levels(WINDOW_TITLE)
        self.expect(len(windows) == 1, f"expected one viewable top-level "
                    f"window titled '{WINDOW_TITLE}', found {len(windows)}")
        self.x_window = windows[0]
        self.qt_version = self.read(lambda: self.app.get_toolkit_version())
        self.parts = {"window": self.window, "readout": self.readout}
        for key, name in ACCESSIBLE_NAMES.items():
            self.parts[key] = self.buttons[name]
        self.passed()

    def extents(self, node, coords):
        box = node.queryComponent().getExtents(coords)
        return (box.x, box.y, box.width, box.height)

    def screen_extents(self):
        return {part: self.extents(node, self.a11y.pyatspi.DESKTOP_COORDS)
                for part, node in self.parts.items()}

    def window_extents(self):
        return {part: self.extents(node, self.a11y.pyatspi.WINDOW_COORDS)
                for part, node in self.parts.items()}

    def show(self, desktop, drawn, screen, inside):
        """The figures behind the checks, for the log and the README."""
        def wh(rect):
            x, y, width, height = rect
            return f"{width} x {height} at {x},{y}"
        print(f"     {desktop}: the X server draws the window {wh(drawn)}",
              flush=True)
        for part in ("window", "readout", "1"):
            print(f"     {desktop}: {part} SCREEN {wh(screen[part])}, "
                  f"WINDOW {wh(inside[part])}", flush=True)

    def check_window_on_screen(self, screen, drawn):
        self.expect(screen["window"] == drawn,
                    f"the window is reported at {screen['window']} on the "
                    f"screen; the X server has it at {drawn}")

    def check_in_window(self, inside, expected, desktop):
        """WINDOW extents, each part against where it is drawn inside the
        window. Qt 6.4's bridge moves the left and top edges of a rectangle
        to the window's corner but keeps its right and bottom edges where
        they are on the screen: each width grows by the window's x and each
        height by its y. No interface can undo that while its screen
        extents stay right, so that fault, exactly that one, is noted here
        rather than failed."""
        wx, wy = self.x.client_geometry(self.x_window)[:2]
        for part, exact in expected.items():
            reported = inside[part]
            if near(reported, exact):
                continue
            x, y, width, height = reported
            if (self.qt_version.startswith("6.4.")
                    and near((x, y, width - wx, height - wy), exact)):
                parts, _ = self.known_faults.setdefault(
                    desktop, ([], f"{part} reported {reported}, drawn "
                              f"{exact}"))
                parts.append(part)
                continue
            raise Failure(f"{part} is reported at {reported} in the window, "
                          f"drawn at {exact} ({desktop})")

    def reference(self):
        """At one device pixel per pixel: the layout inside the window."""
        self.launch("not scaled", {}, None)
        self.begin("not scaled: the extents on the screen and in the window")
        drawn = self.x.client_geometry(self.x_window)
        screen = self.screen_extents()
        inside = self.window_extents()
        self.show("not scaled", drawn, screen, inside)
        self.check_window_on_screen(screen, drawn)
        self.layout = {part: (x - drawn[0], y - drawn[1], width, height)
                       for part, (x, y, width, height) in screen.items()}
        self.drawn = drawn
        self.check_in_window(inside, self.layout, "not scaled")
        self.passed()
        self.check_close()

    def check_scaled(self, desktop, scale, env, resources):
        self.launch(desktop, env, resources)

        self.begin(f"{desktop}: the X server has the window scaled by "
                   f"{scale:g}")
        drawn = self.x.client_geometry(self.x_window)
        self.expect(near(drawn, scaled(self.drawn, scale)),
                    f"the window is at {drawn}; not scaled it was at "
                    f"{self.drawn}, so Qt did not scale by {scale:g}")
        self.passed()

        self.begin(f"{desktop}: the extents on the screen")
        screen = self.screen_extents()
        inside = self.window_extents()
        self.show(desktop, drawn, screen, inside)
        self.check_window_on_screen(screen, drawn)
        expected = {part: scaled(rect, scale)
                    for part, rect in self.layout.items()}
        for part, exact in expected.items():
            x, y, width, height = screen[part]
            from_corner = (x - drawn[0], y - drawn[1], width, height)
            self.expect(near(from_corner, exact),
                        f"{part} is reported at {screen[part]} on the "
                        f"screen, {from_corner} from the window's corner; "
                        f"drawn at {exact} from it")
        self.passed()

        self.begin(f"{desktop}: the extents in the window")
        self.check_in_window(inside, expected, desktop)
        self.passed()

        keys = " ".join(key for key, _ in CLICKS)
        self.begin(f"{desktop}: clicks at the reported centres of {keys}")
        for key, readout in CLICKS:
            x_window.click(*self.a11y.screen_centre(self.parts[key]))
            try:
                self.wait(lambda: self.readout.name == readout,
                          f"the readout '{readout}'")
            except Failure:
                shown = self.read(lambda: self.readout.name)
                raise Failure(f"after a click at the centre of '{key}' the "
                              f"readout shows '{shown}', expected "
                              f"'{readout}'") from None
        self.passed()
        self.check_close()
        self.x.set_resources(None)

    def steps(self):
        self.start_desktop()
        self.reference()
        for desktop in SCALED_DESKTOPS:
            self.check_scaled(*desktop)
        for desktop, (parts, example) in self.known_faults.items():
            print(f"known fault of Qt {self.qt_version}'s bridge, {desktop}: "
                  f"in the window each width is too wide by the window's x "
                  f"and each height by its y, for {len(parts)} parts; for "
                  f"example {example}", flush=True)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_until(RUN_DEADLINE, lambda: Run(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
