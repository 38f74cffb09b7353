"""The frame of an end-to-end run: named steps that print as they pass,
waits that end in a failure, at the program's end or at an interruption, the
calculator's window found over the accessibility bus, the close box, a
teardown that nothing cuts short, and a deadline of the run's own.

A run subclasses Run, fills in steps() and is made and run by run_until().
"""

import os
import signal
import subprocess
from pathlib import Path

from accessibility_tree import Timeout
from calculator_window import (ACCESSIBLE_NAMES, NOTICE_BUTTON, NOTICE_TEXT,
                               WINDOW_TITLE)
from private_session import SessionError

STEP_TIMEOUT = 5
START_TIMEOUT = 20  # a sanitizer build starts slowly


class Failure(Exception):
    pass


class Interrupted(BaseException):
    pass


class ProgramEnded(BaseException):
    """Raised through the polling loops, which shrug off ordinary errors of
    objects that come and go."""


# Set by the signal handler as well as raised from it: raised inside an
# AT-SPI event callback the exception would be swallowed by the bindings,
# so the polling loops look here too.
interruption = None


def expect(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    """One run on one private desktop; self.a11y and self.x are set by the
    subclass once the desktop is up."""

    def __init__(self, program, session):
        self.program_path = program
        self.program = None
        self.session = session
        self.a11y = None
        self.x = None
        self.step = "start"

    def begin(self, step):
        self.step = step

    def passed(self):
        print(f"ok   {self.step}", flush=True)

    expect = staticmethod(expect)

    def wait(self, predicate, what, timeout=STEP_TIMEOUT):
        def unless_ended():
            if interruption is not None:
                raise Interrupted(interruption)
            if self.program is not None and self.program.poll() is not None:
                raise ProgramEnded()
            return predicate()
        try:
            return self.a11y.wait_until(unless_ended, timeout, what)
        except Timeout as error:
            raise Failure(str(error)) from None

    @staticmethod
    def read(getter):
        try:
            return getter()
        except Exception as error:
            return f"<unreadable: {error}>"

    def find_window(self, first_readout, where=""):
        """Waits for the program's window with all its buttons and the
        readout showing first_readout; keeps self.app, self.window,
        self.readout and self.buttons by accessible name."""
        def window_ready():
            app = self.a11y.application(self.program.pid)
            window = app and self.a11y.top_level(app, WINDOW_TITLE)
            if not window:
                return None
            buttons = self.a11y.buttons(window)
            readouts = [label for label in self.a11y.by_role(
                window, self.a11y.pyatspi.ROLE_LABEL)
                if label.name == first_readout]
            if len(buttons) < len(ACCESSIBLE_NAMES) or len(readouts) != 1:
                return None
            return app, window, buttons, readouts[0]

        self.app, self.window, buttons, self.readout = self.wait(
            window_ready, f"a window '{WINDOW_TITLE}' with "
            f"{len(ACCESSIBLE_NAMES)} buttons and the readout "
            f"'{first_readout}'{where}", START_TIMEOUT)
        self.buttons = {b.name: b for b in buttons}

    def expect_notice_text(self, parts):
        """Among the notice's parts other than buttons one shows its text."""
        texts = [d.name for d in parts
                 if d.getRole() != self.a11y.pyatspi.ROLE_PUSH_BUTTON
                 and d.name]
        self.expect(NOTICE_TEXT in texts,
                    f"the notice shows {texts}, expected '{NOTICE_TEXT}'")

    def expect_notice_button(self, buttons):
        names = [b.name for b in buttons]
        self.expect(names == [NOTICE_BUTTON],
                    f"the notice has the buttons {names}, expected "
                    f"['{NOTICE_BUTTON}']")

    def check_close(self):
        self.begin("closing the window ends the program")
        self.x.ask_to_close(self.x_window)
        try:
            status = self.program.wait(timeout=STEP_TIMEOUT * 2)
        except subprocess.TimeoutExpired:
            raise Failure("the program still runs after its window was "
                          "closed") from None
        self.expect(status == 0, f"the program ended with status {status}")
        self.passed()

    def steps(self):
        raise NotImplementedError

    def run(self):
        try:
            self.steps()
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
            if self.a11y is not None:
                self.a11y.stop_listening()
            if self.x is not None:
                self.x.close()
            self.session.close()
        print("PASS", flush=True)
        return 0


def output_path(argv, program, name=None):
    """Where pictures go: argv[2] when given, else name next to the program,
    or in docs/ of the source tree with UPDATE_SCREENSHOT=1, for the
    README."""
    if os.environ.get("UPDATE_SCREENSHOT") == "1":
        folder = Path(__file__).resolve().parents[2] / "docs"
    elif len(argv) > 2:
        return Path(argv[2])
    else:
        folder = Path(program).resolve().parent
    return folder / name if name else folder


def run_until(deadline, make_run):
    """Makes a run and runs it under a deadline in seconds, ending it
    cleanly on SIGTERM or at the deadline. The run is made only once the
    signals are handled, so that none can leave its desktop behind."""
    def interrupt(number, _frame):
        global interruption
        interruption = f"interrupted by {signal.Signals(number).name}"
        raise Interrupted(interruption)

    signal.signal(signal.SIGTERM, interrupt)
    # ctest kills a test that outlives its timeout outright, with no chance
    # to tear the desktop down; so end well before that, by our own clock.
    signal.signal(signal.SIGALRM, interrupt)
    signal.alarm(deadline)
    return make_run().run()
