#!/usr/bin/python3
"""End-to-end run of the real calculator program, the way a user and a screen
reader meet it: a private X server with no window manager, a private session
bus with the accessibility bus, clicks at the centres of the buttons as the
accessibility bus places them, and every readout read back over AT-SPI.

    run_calculator_e2e.py [--part PART] PROGRAM [SCREENSHOT]
    run_calculator_e2e.py --quick PROGRAM [ARGUMENT...]

The run is made of parts, each a start of the program on a desktop of its
own, so that ctest runs them side by side (tests/e2e/CMakeLists.txt names one
entry per part); --part runs one of them, and without it all run one after
another. SCREENSHOT is where the picture of the first view goes (default:
next to the program). With UPDATE_SCREENSHOT=1 it goes to docs/screenshot.png
in the source tree instead, for the README. --quick only starts the program,
checks its window, divides 7 by 0 for the notice and closes it: the check of
an installed program, which may be started through a launcher (ARGUMENTs go
to PROGRAM).
"""

import errno
import os
import re
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import (  # noqa: E402
    ACCESSIBLE_NAMES, CLIENT_ORIGIN, CLIENT_SIZE, NOTICE_BUTTON, NOTICE_TEXT,
    NOTICE_TITLE, READOUT_AFTER_NOTICE, WINDOW_TITLE)
from desktop_session import DesktopSession  # noqa: E402
from spoken_names import translated_names  # noqa: E402
import e2e_run  # noqa: E402
from e2e_run import Failure, output_path, run_until  # noqa: E402
import x_window  # noqa: E402

# Qt options that would restyle, mirror, move, resize and load code into the
# window if the program handed its command line to Qt. The stylesheet is a
# FIFO: a program that opened it to read would show as its reader (and hang
# in the open); the plugin options show in Qt's plugin log; -reverse would
# put the notice's icon to the right of its text; the window's place and size
# are checked anyway. {stylesheet} and {plugins} are filled in per run.
QT_OPTIONS = ["-stylesheet", "{stylesheet}", "-reverse",
              "-qwindowgeometry", "600x400+10+10", "-style", "windows",
              "-platformpluginpath", "{plugins}", "-plugin", "evdevtablet"]
RESTYLING_SHEET = "QLabel { background: red; qproperty-alignment: AlignLeft; }"
LOADED_PLUGIN = re.compile(r'libqevdevtabletplugin\.so" loaded library')

# Each sequence starts with "C", so it also shows that C brings any state
# back to the first view; then every key with the readout it must leave.
SEQUENCES = [
    ("C 5 + 3 =", ["0.", "5.", "5.", "3.", "8"]),
    ("C 6 X 7 =", ["0.", "6.", "6.", "7.", "42"]),
    ("C - 5 + 3 =", ["0.", "-0.", "-5.", "-5.", "3.", "-2"]),
    ("C 2 0 0 + 5 % =", ["0.", "2.", "20.", "200.", "200.", "5.", "0.05",
                         "10"]),
    # The keys the sums above leave out, so a miswired button shows.
    ("C 1 . 4 9 CE 8 + . 5 =", ["0.", "1.", "1.", "1.4", "1.49", "0.", "8.",
                                "8.", "0.", "0.5", "8.5"]),
]
DIVISION_BY_ZERO = ("C 7 / 0", ["0.", "7.", "7.", "0."])

# The user's locale reaches the program through its environment alone; the
# comma must show both in typed numbers and in results.
POINT_LOCALE = "C.UTF-8"
COMMA_LOCALE = "de_DE.UTF-8"
COMMA_LOCALE_LANGUAGE = "de"  # its buttons' names are German
COMMA_SEQUENCE = (". 5 X 3 =", ["0,", "0,5", "0,5", "3,", "1,5"])

# Surroundings the user may have broken: a locale that is not installed, an
# empty one, or none at all. The program still starts, falls back to the
# point and calculates. Each is a part of its own, named here.
FALLBACK_LOCALES = {
    "unknown_locale": {"LC_ALL": "xx_YY.UTF-8"},
    "unknown_lang": {"LC_ALL": "", "LC_NUMERIC": "", "LANG": "xx_YY.UTF-8"},
    "empty_locale": {"LC_ALL": "", "LC_NUMERIC": "", "LANG": ""},
    "c_locale": {"LC_ALL": "C"},
}
POINT_SEQUENCE = (". 5 X 3 =", ["0.", "0.5", "0.5", "3.", "1.5"])

RUN_DEADLINE = 90  # seconds; ctest's TIMEOUT for the test is longer

DESCRIPTION_CHANGED = "object:property-change:accessible-description"
NAME_CHANGED = "object:property-change:accessible-name"
SHOWN = "object:state-changed:showing"
ANNOUNCED = "object:announcement"
SENSITIVE = "object:state-changed:sensitive"


class Run(e2e_run.Run):
    def __init__(self, program, screenshot=None, quick=False,
                 program_args=(), parts=()):
        super().__init__(program, DesktopSession())
        self.screenshot_path = screenshot
        self.quick = quick
        self.program_args = tuple(program_args)
        self.parts = tuple(parts)

    def start_desktop(self):
        self.begin("start an X server and the accessibility bus")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.a11y.listen(SHOWN, NAME_CHANGED, ANNOUNCED, SENSITIVE)
        self.x = x_window.XDesktop(self.session.display)
        x_window.park_pointer(0, 0)
        self.passed()

    def launch(self, locale, first_readout, args=(), stderr=None,
               names=ACCESSIBLE_NAMES, **extra_env):
        if isinstance(locale, str):
            locale = {"LC_ALL": locale}
        shown = " ".join(f"{name}='{value}'" for name, value in locale.items())
        with_args = " with Qt options" if args else ""
        self.begin(f"start the program under {shown}{with_args} and find its "
                   "window over AT-SPI")
        env = {"QT_QPA_PLATFORM": "xcb",
               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
               "LANGUAGE": "", **locale, **extra_env}
        self.program = self.session.start_program(
            self.program_path, (*self.program_args, *args), stderr=stderr,
            **env)
        self.find_window(first_readout)
        self.names = names
        missing = sorted(set(names.values()) - set(self.buttons))
        self.expect(not missing, f"no push button is named {missing}")
        # The window is fixed, so its buttons stay where they first are.
        self.centres = {key: self.a11y.screen_centre(self.buttons[name])
                        for key, name in names.items()}
        windows = self.x.viewable_top_levels(WINDOW_TITLE)
        self.expect(len(windows) == 1, f"expected one viewable top-level "
                    f"window titled '{WINDOW_TITLE}', found {len(windows)}")
        self.x_window = windows[0]
        self.passed()

    def launch_with_qt_options(self):
        """Starts the program with Qt options on its command line, under
        Qt's plugin log, with a stylesheet that nobody may open."""
        runtime = Path(self.session.runtime_dir)
        self.stylesheet = runtime / "restyle-readout.qss"
        if not self.stylesheet.exists():
            os.mkfifo(self.stylesheet)
        self.plugin_dir = runtime / "qt-plugins"
        self.plugin_dir.mkdir(exist_ok=True)
        self.plugin_log = runtime / "qt-plugin-log.txt"
        args = [arg.format(stylesheet=self.stylesheet, plugins=self.plugin_dir)
                for arg in QT_OPTIONS]
        try:
            with open(self.plugin_log, "wb") as log:
                self.launch(POINT_LOCALE, "0.", args, stderr=log,
                            QT_DEBUG_PLUGINS="1")
        except Failure:
            if self.stylesheet_has_reader():
                raise Failure("the program opened the stylesheet named on its "
                              "command line and waits to read it") from None
            raise

    def stylesheet_has_reader(self):
        """A FIFO opens for writing without blocking only while a reader
        holds it open; with none, the open fails with ENXIO."""
        try:
            writer = os.open(self.stylesheet, os.O_WRONLY | os.O_NONBLOCK)
        except OSError as error:
            if error.errno == errno.ENXIO:
                return False
            raise
        try:
            # Lets the reader finish, so the program does not hang on.
            os.write(writer, RESTYLING_SHEET.encode())
        except OSError:
            pass
        os.close(writer)
        return True

    def check_qt_options_ignored(self):
        self.begin("Qt options on the command line change nothing: no "
                   "stylesheet read, no plugin path or plugin")
        self.expect(not self.stylesheet_has_reader(),
                    "the program opened the stylesheet named by -stylesheet")
        log = self.plugin_log.read_text(errors="replace")
        self.expect(str(self.plugin_dir) not in log,
                    "Qt looked for plugins in the folder named by "
                    "-platformpluginpath")
        self.expect(not LOADED_PLUGIN.search(log),
                    "Qt loaded the plugin named by -plugin")
        self.passed()

    def check_window(self):
        self.begin("window title, fixed size and place (X)")
        minimum, maximum = self.x.size_hints(self.x_window)
        self.expect(minimum == CLIENT_SIZE and maximum == CLIENT_SIZE,
                    f"WM_NORMAL_HINTS: minimum {minimum}, maximum {maximum}; "
                    f"both must be {CLIENT_SIZE}, so the frame can't resize")
        left, top, width, height = self.x.client_geometry(self.x_window)
        self.expect((width, height) == CLIENT_SIZE,
                    f"client area is {width}x{height}, expected "
                    f"{CLIENT_SIZE[0]}x{CLIENT_SIZE[1]}")
        self.expect((left, top) == CLIENT_ORIGIN,
                    f"client area starts at ({left}, {top}), expected "
                    f"{CLIENT_ORIGIN}")
        self.passed()

    def check_accessible_names(self):
        self.begin("accessible names of the buttons and the logo")
        wanted = sorted(ACCESSIBLE_NAMES.values())
        found = sorted(self.buttons)
        self.expect(found == wanted, f"push buttons are named {found}, "
                    f"expected {wanted}")
        others = [d for d in self.a11y.descendants(self.window)
                  if d.getRole() != self.a11y.pyatspi.ROLE_PUSH_BUTTON]
        logos = [d for d in others if "logo" in d.description.lower()]
        self.expect(logos, "no control describes itself as the logo; "
                    "descriptions seen: "
                    f"{[(d.getRoleName(), d.description) for d in others]}")
        self.passed()

    def take_screenshot(self):
        self.begin(f"screenshot of the first view -> {self.screenshot_path}")
        # Drawing follows the accessibility tree by an event loop turn or so.
        time.sleep(0.5)
        self.screenshot_path.parent.mkdir(parents=True, exist_ok=True)
        x_window.screenshot(self.x_window.id, self.screenshot_path)
        self.passed()

    def click_key(self, key):
        x_window.click(*self.centres[key])

    def await_readout(self, node, expected, where):
        """The readout shows expected."""
        try:
            self.wait(lambda: self.readout.name == expected,
                      f"the readout '{expected}'")
        except Failure:
            readout = self.read(lambda: self.readout.name)
            raise Failure(f"{where}: the readout shows '{readout}', expected "
                          f"'{expected}'") from None

    def press(self, key, expected):
        """Clicks one button and checks the readout and the announcement."""
        name = self.names[key]
        node = self.buttons[name]
        readout_before = self.readout.name
        self.a11y.pump()  # so that no event of the last click counts here
        events_before = len(self.a11y.events)
        self.click_key(key)
        where = f"after clicking '{key}' ({name})"
        self.await_readout(node, expected, where)
        # A screen reader keeps what it was told; it learns of new text only
        # from events: the readout's new name, and the press's notification,
        # shown (Qt 6.4) or announcing its text (Qt 6.8).
        def heard():
            return self.announced(self.a11y.events[events_before:])
        try:
            self.wait(lambda: heard(), "an announcement of the press")
        except Failure:
            raise Failure(f"{where}: no notification shown and no "
                          f"announcement, so a screen reader would not hear "
                          f"'{expected}'; events seen: "
                          f"{self.a11y.events[events_before:]}") from None
        time.sleep(0.1)  # for a second announcement, which must not come
        self.a11y.pump()
        said = heard()
        self.expect(len(said) == 1 and said[0],
                    f"{where}: a screen reader hears {said}, expected one "
                    "announcement")
        # A digit, C and CE are heard as the new readout, the number without
        # a separator that only ends it; the other keys name what they did
        # in the user's language, which the Orca test judges.
        if key.isdigit() or key in ("C", "CE"):
            number = re.sub(r"[.,]$", "", expected)
            if number.startswith("-"):  # the sign is said as a word
                number = "minus " + number[1:]
            self.expect(said == [number], f"{where}: a screen reader hears "
                        f"{said}, expected ['{number}']")
        if readout_before != expected:
            def renamed():
                return (NAME_CHANGED, self.readout.path) in [
                    (e.type, e.path) for e in self.a11y.events[events_before:]]
            try:
                self.wait(renamed, f"{NAME_CHANGED} from the readout")
            except Failure:
                raise Failure(f"{where}: no {NAME_CHANGED} from the readout, "
                              f"so a screen reader keeps "
                              f"'{readout_before}'") from None

    def announced(self, events):
        """What a screen reader speaks of these events as announcements:
        the name of each notification shown, the text of each
        announcement."""
        heard = []
        for event in events:
            if event.type == ANNOUNCED and event.text is not None:
                heard.append(event.text)
            elif event.type == SHOWN and self.read(
                    lambda: event.source.getRole()
                    == self.a11y.pyatspi.ROLE_NOTIFICATION):
                heard.append(self.read(lambda: event.source.name))
        return heard

    def check_sequence(self, keys, readouts):
        self.begin(f"sequence {keys}")
        for key, expected in zip(keys.split(), readouts, strict=True):
            self.press(key, expected)
        self.passed()

    def check_division_by_zero(self):
        keys, readouts = DIVISION_BY_ZERO
        self.begin(f"sequence {keys} =")
        for key, expected in zip(keys.split(), readouts, strict=True):
            self.press(key, expected)
        self.click_key("=")
        pyatspi = self.a11y.pyatspi
        notice_roles = (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
        notice = self.wait(lambda: self.a11y.top_level(
            self.app, NOTICE_TITLE, notice_roles),
            f"a dialog or alert named '{NOTICE_TITLE}'")
        self.passed()

        self.begin("the notice: its text, its icon left of it, its one "
                   "button, its own window")
        parts = self.a11y.descendants(notice)
        self.expect_notice_text(parts)
        text = next(d for d in parts if d.name == NOTICE_TEXT)
        icons = [d for d in parts if d.getRole() == pyatspi.ROLE_IMAGE]
        self.expect(len(icons) == 1, f"the notice has {len(icons)} images, "
                    "expected one icon")
        icon_x = self.a11y.screen_centre(icons[0])[0]
        text_x = self.a11y.screen_centre(text)[0]
        self.expect(icon_x < text_x, f"the notice's icon (centre x {icon_x}) "
                    f"is not left of its text (x {text_x}): it reads right "
                    "to left")
        buttons = self.a11y.buttons(notice)
        self.expect_notice_button(buttons)
        windows = self.x.viewable_top_levels(NOTICE_TITLE)
        self.expect(len(windows) == 1, f"expected one viewable top-level X "
                    f"window titled '{NOTICE_TITLE}', found {len(windows)}")
        owner = self.x.transient_for(windows[0])
        self.expect(owner == self.x_window.id,
                    f"the notice is transient for {owner and hex(owner)}, "
                    f"expected the calculator window {hex(self.x_window.id)}")
        self.passed()

        self.begin("while the notice is up the readout keeps '0.' and "
                   "clicks on the calculator change nothing")
        self.expect(self.readout.name == "0.", f"the readout shows "
                    f"'{self.readout.name}' while the notice is up")
        self.click_key("5")
        time.sleep(0.3)
        self.a11y.pump()
        self.expect(self.readout.name == "0.", f"a click on '5' went "
                    f"through: the readout shows '{self.readout.name}'")
        self.expect(self.a11y.showing(notice), "the notice went away")
        self.expect_believed_sensitive(False, "while the notice is up")
        self.passed()

        self.begin(f"dismiss the notice with a click on {NOTICE_BUTTON}")
        x_window.click(*self.a11y.screen_centre(buttons[0]))
        self.wait(lambda: self.a11y.top_level(
            self.app, NOTICE_TITLE, notice_roles) is None,
            "the notice to close")
        equals = self.buttons[ACCESSIBLE_NAMES["="]]
        self.await_readout(equals, READOUT_AFTER_NOTICE,
                           "after the notice was dismissed")
        self.expect_believed_sensitive(True, "after the notice")
        self.passed()

    def believed_wrong(self, sensitive):
        """The buttons that a screen reader keeping the states announced
        to it (as Orca does) does not believe `sensitive`; one never
        reported on is believed as at start, sensitive."""
        self.a11y.pump()
        believed = {}
        for event in self.a11y.events:
            if event.type == SENSITIVE:
                believed[event.path] = bool(event.detail1)
        return sorted(name for name, node in self.buttons.items()
                      if believed.get(node.path, True) != sensitive)

    def expect_believed_sensitive(self, sensitive, when):
        try:
            self.wait(lambda: not self.believed_wrong(sensitive),
                      f"every button reported "
                      f"{'available' if sensitive else 'unavailable'}")
        except Failure:
            raise Failure(f"{when} a screen reader that keeps what it is "
                          f"told believes {self.believed_wrong(sensitive)} "
                          f"{'un' if sensitive else ''}available") from None

    def part_sums(self):
        """Under Qt options: the window, its names, the first view and the
        first sums."""
        self.launch_with_qt_options()
        self.check_window()
        self.check_qt_options_ignored()
        self.check_accessible_names()
        self.take_screenshot()
        for keys, readouts in SEQUENCES[:3]:
            self.check_sequence(keys, readouts)
        self.check_close()

    def part_keys(self):
        """Under Qt options: the other sums, with the keys that the first
        ones leave out."""
        self.launch_with_qt_options()
        self.check_window()
        for keys, readouts in SEQUENCES[3:]:
            self.check_sequence(keys, readouts)
        self.check_qt_options_ignored()
        self.check_close()

    def part_notice(self):
        """Under Qt options, -reverse among them: the divide-by-zero
        notice."""
        self.launch_with_qt_options()
        self.check_window()
        self.check_division_by_zero()
        self.check_qt_options_ignored()
        self.check_close()

    def part_comma(self):
        self.launch(COMMA_LOCALE, "0,",
                    names=translated_names(COMMA_LOCALE_LANGUAGE))
        self.check_sequence(*COMMA_SEQUENCE)
        self.check_close()

    def part_fallback(self, locale):
        self.launch(locale, "0.")
        self.check_sequence(*POINT_SEQUENCE)
        self.check_close()

    def steps(self):
        self.start_desktop()
        if self.quick:
            self.launch(POINT_LOCALE, "0.")
            self.check_window()
            self.check_division_by_zero()
            self.check_close()
            return
        for part in self.parts:
            if part in FALLBACK_LOCALES:
                self.part_fallback(FALLBACK_LOCALES[part])
            else:
                getattr(self, f"part_{part}")()


# tests/e2e/CMakeLists.txt makes a ctest entry of each, by these names.
PARTS = ("sums", "keys", "notice", "comma", *FALLBACK_LOCALES)


def main(argv):
    quick = len(argv) > 1 and argv[1] == "--quick"
    if quick:
        argv = argv[:1] + argv[2:]
    parts = PARTS
    if len(argv) > 2 and argv[1] == "--part":
        if argv[2] not in PARTS:
            print(f"no part {argv[2]}; the parts are {', '.join(PARTS)}",
                  file=sys.stderr)
            return 2
        parts = (argv[2],)
        argv = argv[:1] + argv[3:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    if quick:
        return run_until(RUN_DEADLINE, lambda: Run(
            argv[1], quick=True, program_args=argv[2:]))
    screenshot = output_path(argv, argv[1], "screenshot.png")
    return run_until(RUN_DEADLINE, lambda: Run(argv[1], screenshot,
                                               parts=parts))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
