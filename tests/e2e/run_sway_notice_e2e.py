#!/usr/bin/python3
"""End-to-end run of the real calculator's divide-by-zero notice on sway,
a compositor that draws the frames of Wayland clients (the program stays on
Wayland there) and has no minimizing: its nearest, the scratchpad, hides a
window until it is called back. The notice must not be lost there either:
sent to the scratchpad it comes back over the calculator, and focusing the
calculator, as a click on it does, leaves the notice shown and focused.
What sway shows is read from sway itself (swaymsg -t get_tree); the buttons
are pressed over the accessibility bus.

    run_sway_notice_e2e.py PROGRAM
"""

import glob
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import (ACCESSIBLE_NAMES, NOTICE_TITLE,  # noqa: E402
                               DIVISION_BY_ZERO,
                               READOUT_AFTER_NOTICE, WINDOW_TITLE)
import e2e_run  # noqa: E402
from e2e_run import Failure, expect, run_until  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402

SETTLE_TIMEOUT = 3
RUN_DEADLINE = 50


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"'{node.name}' offers the actions {names}, no Press")
    action.doAction(names.index("Press"))


class Run(e2e_run.Run):
    def __init__(self, program):
        super().__init__(program, WaylandSession())

    def start_desktop(self):
        self.begin("start sway, headless, beside the buses")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.socket = self.session.start_framing_compositor()
        home = os.path.dirname(self.socket)
        self.ipc = self.wait(
            lambda: glob.glob(os.path.join(home, "sway-ipc.*.sock")),
            "sway's IPC socket")[0]
        self.passed()

    def sway(self, *args):
        done = subprocess.run(["swaymsg", "-s", self.ipc, *args],
                              capture_output=True, text=True, timeout=10)
        if done.returncode != 0:
            raise Failure(f"swaymsg {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def views(self):
        """{title: (shown, focused)} of the program's windows; a window in
        the scratchpad is not shown."""
        found = {}

        def walk(node, hidden):
            hidden = hidden or node.get("name") == "__i3_scratch"
            if node.get("pid") == self.program.pid:
                found[node.get("name")] = (
                    bool(node.get("visible")) and not hidden,
                    bool(node.get("focused")))
            for child in node.get("nodes", []) + node.get("floating_nodes",
                                                          []):
                walk(child, hidden)
        walk(json.loads(self.sway("-t", "get_tree", "-r")), False)
        return found

    def settled(self, predicate, what):
        last = {}

        def check():
            nonlocal last
            last = self.views()
            return predicate(last)
        try:
            self.wait(check, what, SETTLE_TIMEOUT)
        except Failure:
            raise Failure(f"expected {what}; sway shows {last}") from None

    @staticmethod
    def notice_up(views):
        return (views.get(NOTICE_TITLE) == (True, True)
                and views.get(WINDOW_TITLE, (False,))[0])

    def steps(self):
        self.start_desktop()
        self.begin("the program on sway: 7 / 0 = brings the notice up, "
                   "focused, over the calculator")
        self.program = self.session.start_program(
            self.program_path, WAYLAND_DISPLAY=self.socket, DISPLAY=None,
            LC_ALL="C.UTF-8", LANGUAGE="")
        self.find_window("0.", " on the accessibility bus")
        for caption, expected in DIVISION_BY_ZERO:
            press(self.buttons[ACCESSIBLE_NAMES[caption]])
            self.wait(lambda: self.readout.name == expected,
                      f"the readout '{expected}' after '{caption}'")
        press(self.buttons[ACCESSIBLE_NAMES["="]])
        self.settled(self.notice_up, "the notice shown and focused")
        self.passed()

        self.begin("the notice sent to the scratchpad comes back")
        self.sway(f'[title="^{NOTICE_TITLE}$"] move scratchpad')
        self.settled(self.notice_up, "the notice shown and focused again")
        self.passed()

        self.begin("focusing the calculator leaves the notice up, focused")
        self.sway(f'[title="^{WINDOW_TITLE}$"] focus')
        self.settled(self.notice_up, "the notice shown and focused")
        self.passed()

        self.begin(f"OK dismisses it: the readout '{READOUT_AFTER_NOTICE}', "
                   "no notice left")
        notice = self.wait(lambda: self.a11y.top_level(self.app,
                                                       NOTICE_TITLE),
                           "the notice on the accessibility bus")
        buttons = self.wait(lambda: self.a11y.buttons(notice),
                            "the notice's button")
        self.expect_notice_button(buttons)
        press(buttons[0])
        self.wait(lambda: self.readout.name == READOUT_AFTER_NOTICE,
                  f"the readout '{READOUT_AFTER_NOTICE}'")
        self.settled(lambda v: NOTICE_TITLE not in v, "no notice")
        expect(self.views().get(WINDOW_TITLE, (False,))[0],
               "the calculator is not shown")
        self.passed()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_until(RUN_DEADLINE, lambda: Run(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
