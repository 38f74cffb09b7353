#!/usr/bin/python3
"""End-to-end run of the real calculator on KDE's Wayland compositor, KWin
(kwin_wayland on a virtual output), started as a Plasma Wayland session
starts a program: the program stays on Wayland, where KWin draws the frames
and offers a minimize button on the divide-by-zero notice too.

The notice must not be lost there: minimized from its frame, it comes back
(or takes the calculator down with it); activating the calculator, as a
click on it or its task bar entry does, brings it back; minimizing the
calculator never leaves the notice showing alone, and restoring the
calculator brings the notice with it. What the user sees is read from KWin
itself, through its scripting interface: which windows of the program it
shows, which it holds minimized and which is active. The buttons are
pressed over the accessibility bus, as a screen reader presses them.

    run_kwin_wayland_e2e.py PROGRAM
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import (ACCESSIBLE_NAMES, NOTICE_TITLE,  # noqa: E402
                               DIVISION_BY_ZERO,
                               READOUT_AFTER_NOTICE, WINDOW_TITLE)
import e2e_run  # noqa: E402
from e2e_run import START_TIMEOUT, Failure, expect, run_until  # noqa: E402
from kwin_session import KWinSession  # noqa: E402

# A compositor answers within a few frames; the program gives the notice
# a short while to become active before it opens it afresh.
SETTLE_TIMEOUT = 3
RUN_DEADLINE = 60  # seconds; ctest's TIMEOUT for the test is longer


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"'{node.name}' offers the actions {names}, no Press")
    action.doAction(names.index("Press"))


class Run(e2e_run.Run):
    def __init__(self, program):
        super().__init__(program, KWinSession())

    def start_desktop(self):
        self.begin("start KWin on a virtual output with the session and "
                   "accessibility buses")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.passed()

    def kwin_windows(self):
        """{caption: what KWin holds of it} for the program's windows."""
        held = self.session.windows(self.program.pid)
        captions = [w["caption"] for w in held]
        expect(len(set(captions)) == len(captions),
               f"KWin holds the windows {captions}: one of them twice")
        return {w["caption"]: w for w in held}

    def settled(self, predicate, what):
        """Waits until KWin's view of the program's windows satisfies
        predicate, and returns that view."""
        last = {}

        def check():
            nonlocal last
            last = self.kwin_windows()
            return predicate(last) and last
        try:
            return self.wait(check, what, SETTLE_TIMEOUT)
        except Failure:
            raise Failure(f"expected {what}; KWin holds "
                          f"{list(last.values())}") from None

    def start_on_wayland(self):
        self.begin("start the program as a Plasma Wayland session does; it "
                   "comes up on Wayland, in KWin's frame")
        # Qt 6.4's Wayland plugin leaves a few of libwayland-client's
        # proxies unfreed at the end on KWin, with or without a notice, and
        # a leak check under the sanitizers would turn the ending below into
        # a failure of Qt's; the program's own leaks are checked on X11.
        asan = os.environ.get("ASAN_OPTIONS")
        self.program = self.session.start_program(
            self.program_path, LC_ALL="C.UTF-8", LANGUAGE="",
            ASAN_OPTIONS=f"{asan}:detect_leaks=0" if asan else None)
        self.find_window("0.", " on the accessibility bus")
        self.settled(lambda w: WINDOW_TITLE in w,
                     f"KWin to hold a window '{WINDOW_TITLE}'")
        self.passed()

    def open_notice(self):
        self.begin("press 7 / 0 =: the notice comes up, active, over the "
                   "calculator")
        for caption, expected in DIVISION_BY_ZERO:
            press(self.buttons[ACCESSIBLE_NAMES[caption]])
            self.wait(lambda: self.readout.name == expected,
                      f"the readout '{expected}' after '{caption}'")
        press(self.buttons[ACCESSIBLE_NAMES["="]])
        self.settled(lambda w: NOTICE_TITLE in w
                     and w[NOTICE_TITLE]["active"],
                     f"an active window '{NOTICE_TITLE}'")
        self.passed()

    @staticmethod
    def notice_shows(held):
        notice = held.get(NOTICE_TITLE)
        return (notice is not None and not notice["minimized"]
                and not held[WINDOW_TITLE]["minimized"])

    @staticmethod
    def never_alone(held):
        """Neither window shows while the other is held down."""
        notice = held.get(NOTICE_TITLE)
        calculator = held[WINDOW_TITLE]
        return notice is not None and (notice["minimized"]
                                       == calculator["minimized"])

    def check_minimized_notice(self):
        self.begin("the notice minimized from its frame does not stay down "
                   "while the calculator shows")
        self.session.minimize(self.program.pid, NOTICE_TITLE)
        self.settled(self.never_alone, "the notice back, or the calculator "
                     "down with it")
        self.passed()

        self.begin("activating the calculator, as a click on it does, brings "
                   "the notice back, active")
        self.session.activate(self.program.pid, WINDOW_TITLE)
        self.settled(lambda w: self.notice_shows(w)
                     and w[NOTICE_TITLE]["active"],
                     "the notice shown and active over the calculator")
        self.passed()

    def check_minimized_calculator(self):
        self.begin("the calculator minimized: the notice does not show "
                   "alone; restored, both show again")
        self.session.minimize(self.program.pid, WINDOW_TITLE)
        self.settled(self.never_alone, "the notice down with the calculator")
        self.session.activate(self.program.pid, WINDOW_TITLE)
        self.settled(self.notice_shows, "the notice shown with the restored "
                     "calculator")
        self.passed()

    def check_dismissal(self):
        self.begin("OK dismisses the one notice; the readout shows "
                   f"'{READOUT_AFTER_NOTICE}' and no notice is left")
        notice = self.wait(lambda: self.a11y.top_level(self.app,
                                                       NOTICE_TITLE),
                           f"the notice '{NOTICE_TITLE}' on the "
                           "accessibility bus")
        buttons = self.wait(lambda: self.a11y.buttons(notice),
                            "the notice's button")
        self.expect_notice_button(buttons)
        press(buttons[0])
        self.wait(lambda: self.readout.name == READOUT_AFTER_NOTICE,
                  f"the readout '{READOUT_AFTER_NOTICE}'")
        self.settled(lambda w: NOTICE_TITLE not in w
                     and not w[WINDOW_TITLE]["minimized"],
                     "the calculator alone, shown")
        self.passed()

    def check_close(self):
        self.begin("closing the window ends the program")
        self.session.close_window(self.program.pid, WINDOW_TITLE)
        try:
            status = self.program.wait(timeout=START_TIMEOUT)
        except Exception:
            raise Failure("the program still runs after its window was "
                          "closed") from None
        expect(status == 0, f"the program ended with status {status}")
        self.passed()

    def steps(self):
        self.start_desktop()
        self.start_on_wayland()
        self.open_notice()
        self.check_minimized_notice()
        self.check_minimized_calculator()
        self.check_dismissal()
        self.check_close()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_until(RUN_DEADLINE, lambda: Run(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
