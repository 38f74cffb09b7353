#!/usr/bin/python3
"""End-to-end run of the real calculator with each Qt platform theme that
is installed: whichever theme a desktop sets (QT_QPA_PLATFORMTHEME), the
program shows a screen reader one accessibility application, the one with
its window. GTK's theme starts GTK inside the program, and GTK would put an
empty application of its own beside it.

    run_theme_accessibility_e2e.py PROGRAM
"""

import glob
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calculator_window import WINDOW_TITLE  # noqa: E402
import e2e_run  # noqa: E402
from e2e_run import expect, run_until  # noqa: E402
from desktop_session import DesktopSession  # noqa: E402

RUN_DEADLINE = 60
# The theme plugins of Debian's Qt 6, by the name that selects them.
THEME_PLUGINS = {"gtk3": "libqgtk3.so", "qt6ct": "libqt6ct.so",
                 "xdgdesktopportal":
                 "libqxdgdesktopportal.so"}


def installed_themes():
    found = []
    for name, plugin in THEME_PLUGINS.items():
        if glob.glob(f"/usr/lib/*/qt6/plugins/platformthemes/{plugin}"):
            found.append(name)
    return found


class Run(e2e_run.Run):
    def __init__(self, program):
        super().__init__(program, DesktopSession())

    def applications(self):
        """The applications on the bus that belong to the program."""
        desktop = self.a11y.pyatspi.Registry.getDesktop(0)
        apps = []
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and (app.get_process_id()
                                        == self.program.pid):
                    apps.append(app)
            except Exception:  # an application that went away meanwhile
                continue
        return apps

    def check_theme(self, theme):
        self.begin(f"QT_QPA_PLATFORMTHEME={theme or '(unset)'}: one "
                   "accessibility application, with the window")
        self.program = self.session.start_program(
            self.program_path, LC_ALL="C.UTF-8",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_QPA_PLATFORMTHEME=theme)
        self.wait(lambda: any(self.a11y.top_level(app, WINDOW_TITLE)
                              for app in self.applications()),
                  f"an application with the window '{WINDOW_TITLE}'",
                  e2e_run.START_TIMEOUT)
        # A second application registers at start-up, beside the window;
        # it gets the time to do so.
        time.sleep(1)
        apps = self.applications()
        described = [(self.read(lambda a=a: a.name),
                      self.read(lambda a=a: a.childCount)) for a in apps]
        expect(len(apps) == 1, f"the program shows the applications "
               f"{described} (name, top levels), expected one")
        expect(self.a11y.top_level(apps[0], WINDOW_TITLE),
               f"the one application {described} lacks the window")
        self.session.stop_program(self.program)
        self.program = None
        self.passed()

    def steps(self):
        self.begin("start Xvfb and the buses")
        self.session.start()
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.passed()
        for theme in [None, *installed_themes()]:
            self.check_theme(theme)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_until(RUN_DEADLINE, lambda: Run(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
