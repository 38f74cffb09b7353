#!/usr/bin/python3
"""End-to-end run of the real calculator under the user's platform theme:
qt6ct with a dark colour scheme of the test's own, as a user sets it up in
qt6ct's dialog. Read off the screen:

- the buttons' faces in the scheme's Button colour, and with no theme in a
  light one (the same reading, so that it tells the two apart);
- the window's own colours kept whatever the theme: the white back, the
  readout's blue-green back (0, 192, 192) and its black text;
- the divide-by-zero notice in the scheme's Window colour: it is a window
  of the toolkit's, not of the calculator's colours.

    run_theme_colours_e2e.py PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import (ACCESSIBLE_NAMES, NOTICE_TITLE,  # noqa: E402
                               WINDOW_TITLE)
import e2e_run  # noqa: E402
from e2e_run import expect, run_until  # noqa: E402
from desktop_session import DesktopSession  # noqa: E402
from screen_pixels import ScreenPixels, hex_colour, near  # noqa: E402
from x_window import XDesktop, park_pointer  # noqa: E402

RUN_DEADLINE = 60
WHITE = (255, 255, 255)
READOUT_BACK = (0, 192, 192)
BLACK = (0, 0, 0)
# The colour roles in the order in which a qt6ct scheme lists them.
ROLES = ["WindowText", "Button", "Light", "Midlight", "Dark", "Mid", "Text",
         "BrightText", "ButtonText", "Base", "Window", "Shadow", "Highlight",
         "HighlightedText", "Link", "LinkVisited", "AlternateBase", "NoRole",
         "ToolTipBase", "ToolTipText", "PlaceholderText"]
# A dark scheme whose colours appear in no other theme: a blue-grey button,
# a near-black window, light text.
SCHEME = {"WindowText": "#e0e0e0", "Button": "#203048", "Light": "#405068",
          "Midlight": "#304058", "Dark": "#101828", "Mid": "#182438",
          "Text": "#e0e0e0", "BrightText": "#ffffff", "ButtonText": "#e8e8e8",
          "Base": "#101010", "Window": "#282020", "Shadow": "#000000",
          "Highlight": "#3070c0", "HighlightedText": "#ffffff",
          "Link": "#60a0ff", "LinkVisited": "#c080ff",
          "AlternateBase": "#181818", "NoRole": "#000000",
          "ToolTipBase": "#303030", "ToolTipText": "#e0e0e0",
          "PlaceholderText": "#a0a0a0"}
# Fusion draws a button a little lighter than its palette's colour, the
# more so the darker it is, and shades it from top to bottom; a light
# theme's face is over 150 away on every channel.
FACE_TOLERANCE = 32


def write_qt6ct_settings(config_home):
    folder = os.path.join(config_home, "qt6ct")
    os.makedirs(folder, exist_ok=True)
    colours = ", ".join("#ff" + SCHEME[role].lstrip("#") for role in ROLES)
    scheme = os.path.join(folder, "moravint-test-dark.conf")
    with open(scheme, "w") as out:
        out.write("[ColorScheme]\n")
        for group in ("active", "disabled", "inactive"):
            out.write(f"{group}_colors={colours}\n")
    with open(os.path.join(folder, "qt6ct.conf"), "w") as out:
        out.write("[Appearance]\n"
                  f"color_scheme_path={scheme}\n"
                  "custom_palette=true\n"
                  "style=Fusion\n")


class Run(e2e_run.Run):
    def __init__(self, program):
        super().__init__(program, DesktopSession())

    def start_desktop(self):
        self.begin("start Xvfb and the buses")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.x = XDesktop(self.session.display)
        self.pixels = ScreenPixels(self.x._display)
        write_qt6ct_settings(self.session.environment()["XDG_CONFIG_HOME"])
        park_pointer(1000, 750)
        self.passed()

    def launch(self, theme):
        self.program = self.session.start_program(
            self.program_path, LC_ALL="C.UTF-8", LANGUAGE="",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORMTHEME=theme)
        self.find_window("0.")
        # The first frame is drawn once the window is found to be ready.
        self.wait(lambda: self.pixel_inside(self.readout, 0.05)
                  == READOUT_BACK, "the readout drawn")

    def extents(self, node):
        e = node.queryComponent().getExtents(self.a11y.pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def pixel_inside(self, node, across):
        """The pixel at the given share of the node's width from its left
        edge, half way down."""
        x, y, width, height = self.extents(node)
        return self.pixels.pixel(x + round(width * across), y + height // 2)

    def faces(self):
        """Each button's face, a seventh of its width in from the left,
        clear of the caption and of the bevel."""
        return {name: self.pixel_inside(self.buttons[spoken], 0.15)
                for name, spoken in ACCESSIBLE_NAMES.items()}

    def check_no_theme(self):
        self.begin("no theme: the buttons' faces are light")
        self.launch(None)
        dark = {name: face for name, face in self.faces().items()
                if min(face) < 200}
        expect(not dark, f"faces darker than a light theme's: {dark}")
        self.session.stop_program(self.program)
        self.program = None
        self.passed()

    def check_qt6ct(self):
        button = hex_colour(SCHEME["Button"])
        self.begin(f"qt6ct's dark scheme: every button's face {button}")
        self.launch("qt6ct")
        off = {name: face for name, face in self.faces().items()
               if not near(face, button, FACE_TOLERANCE)}
        expect(not off, f"faces not in the scheme's Button colour: {off}")
        self.passed()

        self.begin("the window's own colours stay: white back, readout "
                   "blue-green with black text")
        x, y, width, height = self.extents(self.buttons[ACCESSIBLE_NAMES["7"]])
        back = self.pixels.pixel(x - 3, y + height // 2)
        expect(back == WHITE, f"the back between the buttons is {back}")
        readout = self.pixel_inside(self.readout, 0.05)
        expect(readout == READOUT_BACK, f"the readout's back is {readout}")
        rx, ry, rwidth, rheight = self.extents(self.readout)
        drawn = {p for row in self.pixels.grab(rx, ry, rwidth, rheight)
                 for p in row}
        expect(BLACK in drawn, "no black in the readout: its text is drawn "
               f"in {sorted(drawn - {READOUT_BACK})[:5]}...")
        self.passed()

        window = hex_colour(SCHEME["Window"])
        self.begin(f"the notice in the scheme's Window colour {window}")
        for caption in ("7", "/", "0", "="):
            self.buttons[ACCESSIBLE_NAMES[caption]].queryAction().doAction(0)
        notices = self.wait(lambda: self.x.viewable(NOTICE_TITLE),
                            f"a window '{NOTICE_TITLE}'")
        geometry = notices[0].get_geometry()
        origin = notices[0].translate_coords(self.x._root, 0, 0)
        left, top = -origin.x, -origin.y
        self.wait(lambda: near(self.pixels.pixel(left + 3, top + 3), window,
                               2), "the notice drawn")
        corner = self.pixels.pixel(left + geometry.width - 3,
                                   top + geometry.height - 3)
        expect(near(corner, window, 2), f"the notice's corner is {corner}")
        self.passed()

    def steps(self):
        self.start_desktop()
        self.check_no_theme()
        self.check_qt6ct()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_until(RUN_DEADLINE, lambda: Run(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
