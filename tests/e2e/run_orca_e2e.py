#!/usr/bin/python3
"""The program as a blind user meets it: Orca, the screen reader, on a
private desktop (X server, window manager, session and accessibility buses,
speech-dispatcher that speaks into a null sound device), driven from the
keyboard and the mouse, with what Orca says read from its debug file.

  run_orca_e2e.py PROGRAM TRANSCRIPT
  run_orca_e2e.py --german PROGRAM TRANSCRIPT   (the German session alone)

Checks that the title is spoken at start and on demand, that each new readout is spoken
exactly once after each press (keyboard and mouse), that the notice is
spoken with its message and its OK button, that presses through the
accessibility bus while the notice is up change nothing, and that the
readout the refused division leaves is spoken after OK. TRANSCRIPT receives
every SPEECH OUTPUT line of the run.
"""

import os
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from accessibility_tree import Accessibility, Timeout  # noqa: E402
from calculator_window import (NOTICE_TEXT,  # noqa: E402
                               READOUT_AFTER_NOTICE, WINDOW_TITLE)
from desktop_session import DesktopSession  # noqa: E402
import e2e_run  # noqa: E402
from e2e_run import Failure, run_until  # noqa: E402
from spoken_names import translated_names, translations  # noqa: E402
from orca_speech import (OrcaSpeech, SpeechTimeout,  # noqa: E402
                         mentions, names_a_button, names_button,
                         names_window, says)
import x_window  # noqa: E402

ORCA_LAUNCHER = Path(__file__).with_name("orca_launcher.py")

START_TIMEOUT = 20  # Orca's and the program's start, each
RUN_DEADLINE = 100  # seconds; ctest's TIMEOUT for the test is longer
SPEECH_TIMEOUT = 5  # from a key or click to what it makes Orca say
SETTLE = 0.7  # after the last press, for a late second utterance to show

# The press sequence: (how, button, what is heard afterwards, the readout
# then). Keyboard presses Tab to the button along the focus order and press
# Space; mouse presses click its centre. A digit is heard as the new readout,
# an operator by its name, with the result where it evaluated; "=" once more
# repeats the sum, and a readout that does not change is news all the same.
PRESSES = [
    ("keyboard", "five", "5", "5."),
    ("keyboard", "plus", "plus", "5."),
    ("mouse", "three", "3", "3."),
    ("mouse", "equals", "equals 8", "8"),
    ("keyboard", "equals", "equals 8", "8"),
]
BEFORE_NOTICE = [("mouse", "clear", "0", "0."), ("mouse", "seven", "7", "7."),
                 ("mouse", "divide", "divided by", "7."),
                 ("mouse", "zero", "0", "0.")]
# Clicked one right after another, without waiting for what Orca says.
QUICK_CLICKS = [("one", "1"), ("two", "12"), ("three", "123")]
# Seventeen digits: more than a number is read out whole with.
LONG_NUMBER_CLICKS = ["one"] * 16 + ["two"]
LONG_NUMBER_HEARD = "17 digits, ending 1 1 1 1 1 2"
# Pressed through the accessibility bus while the notice is up.
PRESSED_UNDER_THE_NOTICE = ["five", "clear", "five"]


def private_home(root):
    """A home of its own: no user settings leak in, and speech goes to a
    null sound device (without one speech-dispatcher blocks and Orca stops
    speaking after a few utterances)."""
    home = Path(root) / "home"
    (home / ".config" / "speech-dispatcher").mkdir(parents=True)
    (home / ".asoundrc").write_text("pcm.!default { type null }\n")
    (home / ".config" / "speech-dispatcher" / "speechd.conf").write_text(
        'AudioOutputMethod "alsa"\n'
        'AddModule "dummy" "sd_dummy" ""\n'
        'DefaultModule dummy\n')
    return {"HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_DATA_HOME": str(home / ".local" / "share"),
            "XDG_CACHE_HOME": str(home / ".cache")}


def check_heard_once(heard, expected, before, when):
    """What a listener needs after a press: what it did, once, alone (no
    "notification" or other word with it), and not the readout from before
    the press, unless it is part of the news."""
    count = sum(1 for u in heard if says(u, expected))
    if count != 1:
        raise Failure(f"{when} Orca said {heard}: '{expected}' {count} "
                      "times, expected once")
    if not mentions(expected, before):
        stale = [u for u in heard if mentions(u, before)]
        if stale:
            raise Failure(f"{when} Orca said {stale}: the readout from "
                          f"before the press, '{before}'")
    worded = [u for u in heard if mentions(u, expected)
              and not says(u, expected)]
    if worded:
        raise Failure(f"{when} Orca said {worded}: other words with "
                      f"'{expected}', expected it alone")


class OrcaRun(e2e_run.Run):
    # The session's language: none set, so the program and Orca speak
    # English.
    LOCALE = {}

    def __init__(self, program, transcript):
        super().__init__(program, DesktopSession())
        self.transcript = Path(transcript)
        self.speech = None

    def name(self, english):
        """A button's name as the program gives it in the session's
        language."""
        return english

    def orca_started(self, utterance):
        return utterance == "Screen reader on."

    def names_button(self, utterance, english):
        """Whether the utterance names that button, as a button."""
        return names_button(utterance, english)

    def names_a_button(self, utterance):
        return names_a_button(utterance)

    # -- start -----------------------------------------------------------

    def start(self):
        self.session.start()
        home = {**private_home(self.session.runtime_dir), **self.LOCALE}
        env = self.session.environment(**home)
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        self.session._spawn(["openbox", "--sm-disable"], env=env, **quiet)
        log = Path(self.session.runtime_dir) / "orca-debug.log"
        # Never --replace: it kills every Orca of this user, those of other
        # runs (and of a person at this machine) included.
        self.session._spawn([sys.executable, str(ORCA_LAUNCHER), str(log)],
                            env=env, **quiet)
        self.speech = OrcaSpeech(log)
        self.speech.wait_for_any(self.orca_started, START_TIMEOUT,
                                 "Orca to start")
        self.a11y = Accessibility()
        mark = self.speech.mark()
        self.program = self.session.start_program(
            self.program_path, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **home)
        self.speech.wait_for_any(lambda u: names_window(u, WINDOW_TITLE),
                                 START_TIMEOUT, "the window's title",
                                 since=mark)
        self.speech.wait_for_any(lambda u: self.names_button(u, "zero"),
                                 SPEECH_TIMEOUT,
                                 "the button that has the focus", since=mark)
        self.find_buttons()
        # And on demand: Orca's title command (Orca+KP_Enter).
        mark = self.speech.mark()
        subprocess.run(["xdotool", "key", "Insert+KP_Enter"], check=True,
                       timeout=10)
        self.speech.wait_for_any(lambda u: names_window(u, WINDOW_TITLE),
                                 SPEECH_TIMEOUT, "the title on demand",
                                 since=mark)

    def find_buttons(self):
        self.find_window("0.")
        self.expect(self.window.getRole() == self.a11y.pyatspi.ROLE_FRAME,
                    f"the window is a {self.window.getRoleName()}, "
                    "expected a frame")

    # -- presses ---------------------------------------------------------

    def focus_by_keyboard(self, name, key="Tab"):
        """Tabs along the focus order (backwards with shift+Tab) until the
        button has the focus; Orca names each button it passes."""
        for _ in range(len(self.buttons) + 1):
            self.a11y.pump()
            if self.focused(name):
                return
            mark = self.speech.mark()
            subprocess.run(["xdotool", "key", key], check=True, timeout=10)
            self.speech.wait_for_any(self.names_a_button,
                                     SPEECH_TIMEOUT, "the focused button",
                                     since=mark)
        raise Failure(f"Tab never reached '{name}'")

    def focused(self, name):
        state = self.buttons[name].getState()
        return state.contains(self.a11y.pyatspi.STATE_FOCUSED)

    def press(self, how, name, heard, readout=None):
        name = self.name(name)
        if how == "keyboard":
            self.focus_by_keyboard(name)
            mark = self.speech.mark()
            subprocess.run(["xdotool", "key", "space"], check=True,
                           timeout=10)
        else:
            mark = self.speech.mark()
            x_window.click(*self.a11y.screen_centre(self.buttons[name]))
        self.speech.wait_for_any(lambda u: says(u, heard), SPEECH_TIMEOUT,
                                 f"'{heard}' after the {how} press of "
                                 f"'{name}'", since=mark)
        return mark

    def check_each_readout_spoken_once(self, presses, marks, end,
                                       before="0."):
        """Between one press and the next, what it did is heard exactly
        once, alone; in the focus moves between them it is not heard at
        all, and the readout from before the press is not heard either."""
        bounds = marks + [end]
        for index, (how, name, heard, readout) in enumerate(presses):
            said = self.speech.utterances(bounds[index], bounds[index + 1])
            check_heard_once(said, heard, before,
                             f"after the {how} press of '{name}'")
            before = readout

    # -- the notice ------------------------------------------------------

    def check_notice(self):
        marks = [self.press(*p) for p in BEFORE_NOTICE]
        self.check_each_readout_spoken_once(BEFORE_NOTICE, marks,
                                            self.speech.mark(),
                                            before=LONG_NUMBER_HEARD)
        # "=" from the keyboard: a click that opens a window races with
        # Orca, which may take the new window for the one it knew and keep
        # quiet about it.
        self.focus_by_keyboard("equals", "shift+Tab")
        mark = self.speech.mark()
        subprocess.run(["xdotool", "key", "space"], check=True, timeout=10)
        self.speech.wait_for_any(lambda u: NOTICE_TEXT in u,
                                 SPEECH_TIMEOUT, "the notice's message",
                                 since=mark)
        self.speech.wait_for_any(lambda u: names_button(u, "OK"),
                                 SPEECH_TIMEOUT, "the notice's OK button",
                                 since=mark)

        # The accessibility bus is no way round the notice.
        pyatspi = self.a11y.pyatspi
        for name in PRESSED_UNDER_THE_NOTICE:
            node = self.buttons[name]
            if node.getState().contains(pyatspi.STATE_SENSITIVE):
                raise Failure(f"'{name}' reports itself as sensitive while "
                              "the notice is up")
            node.queryAction().doAction(0)
        time.sleep(0.3)  # for any press that got through to show
        self.a11y.pump()
        under = self.readout.name
        if under != "0.":
            raise Failure(f"presses through the accessibility bus under the "
                          f"notice changed the readout to '{under}'")

        mark = self.speech.mark()
        subprocess.run(["xdotool", "key", "Return"], check=True, timeout=10)
        self.speech.wait_for_any(lambda u: says(u, READOUT_AFTER_NOTICE),
                                 SPEECH_TIMEOUT, "the readout after OK",
                                 since=mark)
        time.sleep(SETTLE)
        heard = self.speech.utterances(mark, self.speech.mark())
        # The refused division gave no result: the readout alone.
        check_heard_once(heard, READOUT_AFTER_NOTICE, "0.", "after OK")
        after = self.a11y.wait_until(
            lambda: self.readout.name == READOUT_AFTER_NOTICE,
            SPEECH_TIMEOUT, f"the readout '{READOUT_AFTER_NOTICE}'")
        if not after:
            raise Failure("the readout after OK is wrong")
        if not self.buttons["five"].getState().contains(
                pyatspi.STATE_SENSITIVE):
            raise Failure("the buttons stay insensitive after the notice")

    def check_notice_by_mouse_and_action(self):
        """The notice opened by a mouse click and by the accessibility
        bus's press action: its message is heard each time, whichever way
        Orca comes to the new window."""
        for how in ("mouse", "action"):
            for name in ("clear", "seven", "divide", "zero"):
                x_window.click(*self.a11y.screen_centre(self.buttons[name]))
                time.sleep(0.1)
            self.a11y.wait_until(lambda: self.readout.name == "0.",
                                 SPEECH_TIMEOUT, "the readout '0.'")
            time.sleep(SETTLE)
            mark = self.speech.mark()
            equals = self.buttons["equals"]
            if how == "mouse":
                x_window.click(*self.a11y.screen_centre(equals))
            else:
                equals.queryAction().doAction(0)
            self.speech.wait_for_any(lambda u: NOTICE_TEXT in u,
                                     SPEECH_TIMEOUT,
                                     f"the notice's message ({how})",
                                     since=mark)
            subprocess.run(["xdotool", "key", "Return"], check=True,
                           timeout=10)
            self.a11y.wait_until(
                lambda: self.readout.name == READOUT_AFTER_NOTICE,
                SPEECH_TIMEOUT, f"the readout '{READOUT_AFTER_NOTICE}'")
            time.sleep(SETTLE)

    # -- the run ---------------------------------------------------------

    def steps(self):
        steps = [
            ("start Orca and the program; the title is spoken",
             self.start),
            ("5 + 3 = = by keyboard and mouse, each readout once",
             self.check_presses),
            ("1 2 3 clicked in quick succession, each readout heard",
             self.check_quick_presses),
            ("17 digits typed: heard as their length and last digits",
             self.check_long_number),
            ("7 / 0 =: the notice, no way round it, then '7.'",
             self.check_notice),
            ("the notice's message heard when a click or the press action "
             "opens it", self.check_notice_by_mouse_and_action),
        ]
        self.run_steps(steps)

    def run_steps(self, steps):
        try:
            for what, step in steps:
                self.begin(what)
                try:
                    step()
                except (SpeechTimeout, Timeout) as error:
                    raise Failure(str(error)) from None
                self.passed()
        except BaseException:
            if self.speech is not None:
                # Orca's whole account of the run, for finding out why.
                debug_copy = self.transcript.with_suffix(".orca-debug.log")
                self.speech.copy_debug_file(debug_copy)
                print(f"Orca's debug file: {debug_copy}", flush=True)
            raise
        finally:
            # Read while the desktop, and Orca's debug file in it, is there.
            if self.speech is not None:
                self.transcript.parent.mkdir(parents=True, exist_ok=True)
                self.transcript.write_text(
                    "".join(line + "\n" for line in self.speech.lines()))

    def check_presses(self):
        marks = [self.press(*p) for p in PRESSES]
        time.sleep(SETTLE)
        self.check_each_readout_spoken_once(PRESSES, marks,
                                            self.speech.mark())

    def check_long_number(self):
        """A number typed past what is read as a number is heard as its
        length and its last digits, one by one."""
        self.press("mouse", "clear", "0")
        mark = self.speech.mark()
        where = []
        for name in LONG_NUMBER_CLICKS:
            x, y = self.a11y.screen_centre(self.buttons[name])
            where += ["mousemove", str(round(x)), str(round(y)), "click", "1"]
        subprocess.run(["xdotool", *where], check=True, timeout=10)
        self.speech.wait_for_any(lambda u: says(u, LONG_NUMBER_HEARD),
                                 SPEECH_TIMEOUT, "the long number's summary",
                                 since=mark)

    def check_quick_presses(self):
        """Clicks in quick succession, as a user who knows the keypad makes
        them: each new readout is heard, in order, none of them twice."""
        self.press("mouse", "clear", "0")
        mark = self.speech.mark()
        where = []
        for name, _ in QUICK_CLICKS:
            x, y = self.a11y.screen_centre(self.buttons[name])
            where += ["mousemove", str(round(x)), str(round(y)), "click", "1"]
        subprocess.run(["xdotool", *where], check=True, timeout=10)
        last = QUICK_CLICKS[-1][1]
        self.speech.wait_for_any(lambda u: says(u, last), SPEECH_TIMEOUT,
                                 f"the last readout '{last}'", since=mark)
        time.sleep(SETTLE)
        heard = self.speech.utterances(mark, self.speech.mark())
        readouts = [u for u in heard
                    if any(says(u, r) for _, r in QUICK_CLICKS)]
        expected = [r for _, r in QUICK_CLICKS]
        if [next(r for r in expected if says(u, r)) for u in readouts] \
                != expected:
            raise Failure(f"after quick clicks on "
                          f"{[n for n, _ in QUICK_CLICKS]} Orca said {heard}; "
                          f"expected the readouts {expected}, each once")


class GermanOrcaRun(OrcaRun):
    """A short session in German: the program and Orca under a German
    locale. Every button is named, and every press confirmed, in German
    words (those of the committed translation), with numbers as the German
    readout writes them."""

    LOCALE = {"LANG": "de_DE.UTF-8", "LANGUAGE": "de", "LC_ALL": "de_DE.UTF-8"}

    def __init__(self, program, transcript):
        super().__init__(program, transcript)
        names = translated_names("de")
        from calculator_window import ACCESSIBLE_NAMES
        self.names = {ACCESSIBLE_NAMES[key]: word
                      for key, word in names.items()}
        self.words = translations("de", "calc::Spoken")

    def name(self, english):
        return self.names[english]

    def orca_started(self, utterance):
        return bool(utterance.strip())  # in German: whatever it says first

    def names_button(self, utterance, english):
        # The German name, then Orca's German word for the role; no English.
        words = utterance.strip().rstrip(".").split()
        spoken = self.name(english).split() if english in self.names \
            else english.split()
        return (words[:len(spoken)] == spoken and len(words) > len(spoken)
                and not {"button", "push"} & {w.lower() for w in words})

    def names_a_button(self, utterance):
        return any(self.names_button(utterance, english)
                   for english in self.names)

    def find_buttons(self):
        self.find_window("0,")

    def steps(self):
        said = self.words
        presses = [
            ("keyboard", "five", "5", "5,"),
            ("keyboard", "multiply", said["times"], "5,"),
            ("mouse", "three", "3", "3,"),
            ("mouse", "decimal separator", said["%1 point"].replace(
                "%1", "3"), "3,"),
            ("mouse", "two", "3,2", "3,2"),
            ("mouse", "equals", said["equals %1"].replace("%1", "16"),
             "16"),
        ]

        def session():
            self.start()
            marks = [self.press(*p) for p in presses]
            time.sleep(SETTLE)
            self.check_each_readout_spoken_once(presses, marks,
                                                self.speech.mark(),
                                                before="0,")

        self.run_steps([
            ("in German: the buttons named and each press confirmed in "
             "German words", session)])


def main():
    # pyatspi connects to the session's bus when it is first imported, so
    # the German session, on a desktop of its own, runs in a process of its
    # own.
    german = len(sys.argv) == 4 and sys.argv[1] == "--german"
    args = sys.argv[2:] if german else sys.argv[1:]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    start = time.monotonic()
    run = GermanOrcaRun if german else OrcaRun
    status = run_until(RUN_DEADLINE, lambda: run(*args))
    print(f"took {time.monotonic() - start:.1f}s", flush=True)
    if status == 0 and not german:
        transcript = Path(args[1]).with_name("orca-speech-de.txt")
        status = subprocess.run([sys.executable, __file__, "--german",
                                 args[0], str(transcript)]).returncode
    return status


if __name__ == "__main__":
    sys.exit(main())
