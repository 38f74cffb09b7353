#!/usr/bin/python3
"""The program as a blind user meets it: Orca, the screen reader, on a
private desktop (X server, window manager, session and accessibility buses,
speech-dispatcher that speaks into a null sound device), driven from the
keyboard and the mouse, with what Orca says and shows in braille read from
its debug file.

  run_orca_e2e.py SESSION PROGRAM TRANSCRIPT

SESSION is one of:
  english  the title at start and on demand; each press heard exactly once
           (keyboard and mouse); the readout on demand (the status bar
           command, flat review, braille) current after each change, and a
           long typed number read whole there while its announcement is a
           summary; the notice's message heard once per opening, by
           keyboard, mouse and the press action, no way round it, and the
           presses after it heard exactly as before it
  german, french
           the same kind of session in that language: every button, press
           and the notice in the translation's words, and no calculator word
           in English
  signs    English, German and French sessions of a negative and an
           E-notation result: each sign said as the language's word
  quick    clicks 150 ms apart: each confirmation sent, in order, and how
           long each is spoken before Orca cuts it at the next click

TRANSCRIPT receives every SPEECH OUTPUT line of the run.
"""

import os
import re
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from accessibility_tree import Accessibility, Timeout  # noqa: E402
from calculator_window import (ACCESSIBLE_NAMES, NOTICE_TEXT,  # noqa: E402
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
QUICK_CLICK_GAP = 0.15  # seconds between quick clicks

# Orca's commands, as xdotool sends them (the desktop layout; Insert is
# the Orca key, and the keypad keys are their names with Num Lock off).
STATUS_BAR_COMMAND = ["Insert+KP_Enter", "Insert+KP_Enter"]  # quickly twice
FLAT_REVIEW_HOME = ["Insert+KP_Home"]  # the top line of the window
FLAT_REVIEW_LEAVE = ["KP_Subtract"]

# The presses of the English session: (how, button, what is heard
# afterwards, the readout then). Keyboard presses Tab to the button along
# the focus order and press Space; mouse presses click its centre. A digit
# is heard as the new readout, an operator by its name, with the result
# where it evaluated; "=" once more repeats the sum, and a readout that
# does not change is news all the same.
PRESSES = [
    ("keyboard", "five", "5", "5."),
    ("keyboard", "plus", "plus", "5."),
    ("mouse", "three", "3", "3."),
    ("mouse", "equals", "equals 8", "8"),
    ("keyboard", "equals", "equals 8", "8"),
]
# Heard alike before a refused division and after it.
AFTER_A_CLEAR = [
    ("mouse", "clear", "0", "0."),
    ("mouse", "six", "6", "6."),
    ("mouse", "plus", "plus", "6."),
    ("mouse", "two", "2", "2."),
    ("mouse", "multiply", "8, times", "8"),
    ("mouse", "three", "3", "3."),
    ("mouse", "equals", "equals 24", "24"),
    ("mouse", "minus", "minus", "24"),
    ("mouse", "four", "4", "4."),
    ("mouse", "equals", "equals 20", "20"),
]
BEFORE_NOTICE = [("mouse", "clear", "0", "0."), ("mouse", "seven", "7", "7."),
                 ("mouse", "divide", "divided by", "7."),
                 ("mouse", "zero", "0", "0.")]
# The readout read on demand after each change: (presses, readout then).
ON_DEMAND = [
    (["clear", "one", "two", "decimal separator", "five"], "12.5"),
    (["multiply", "four", "equals"], "50"),
    (["clear", "seven"], "7."),
]
# Clicked one right after another, without waiting for what Orca says.
QUICK_CLICKS = [("one", "1"), ("two", "12"), ("three", "123"),
                ("four", "1234"), ("five", "12345"), ("six", "123456")]
# Seventeen digits: more than a number is read out whole with.
LONG_NUMBER_CLICKS = ["one"] * 16 + ["two"]
LONG_NUMBER = "1" * 16 + "2."
LONG_NUMBER_HEARD = "17 digits, ending 1 1 1 1 1 2"
# Pressed through the accessibility bus while the notice is up.
PRESSED_UNDER_THE_NOTICE = ["five", "clear", "five"]
# A negative result and one in E notation, for the signs said as words:
# (presses, the result's digits, its exponent's digits or None).
SIGNED_RESULTS = [
    (["three", "minus", "one", "zero", "equals"], "7", None),
    (["minus", "one", "divide", "seven", "divide", "one", "zero", "zero",
      "zero", "zero", "zero", "zero", "equals"], "1.42857142857143", "7"),
]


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


def check_heard_once(heard, expected, before, when,
                     names_a_button=lambda utterance: False):
    """What a listener needs after a press: what it did, once, alone (no
    "notification" or other word with it), and not the readout from before
    the press, unless it is part of the news. A button named as it takes
    the focus is no part of it: "plus button." is the button, "plus" the
    press."""
    heard = [u for u in heard if not names_a_button(u)]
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


def starts_with_readout(utterance, readout, separator="."):
    """Whether the utterance gives the readout first, as the number it is:
    '12.5 status bar.', '7. statusbar.', '50 $l'; not '12' for '12.5'."""
    base = readout[:-len(separator)] if readout.endswith(separator) \
        else readout
    text = utterance.strip()
    if not text.startswith(base):
        return False
    rest = text[len(base):]
    if rest.startswith(separator):
        rest = rest[len(separator):]
    return not rest[:1].isdigit()


def signs_as_words(said, minus, digits, exponent=None):
    """Whether `said` has the word for minus right before the digits, and,
    for an E-notation result, before the exponent's digits too, with no
    sign or "E" left: "equals minus 7", "gleich minus 1,42857142857143 mal
    zehn hoch minus 7"."""
    word = re.escape(minus)
    pattern = rf"(?<!\w){word}\s+{re.escape(digits)}(?!\d)"
    if exponent is not None:
        pattern += rf"\D*(?<!\w){word}\s+0*{exponent}(?!\d)"
    return (re.search(pattern, said) is not None
            and re.search(r"[-\u2212]\s*\d", said) is None
            and re.search(r"\dE", said) is None)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True,
                   timeout=10)


class Language:
    """What a session in one language hears: the buttons' names and the
    words of the translation (English: the words of the source), and the
    readout as the locale writes it."""

    def __init__(self, code, locale, separator):
        self.code = code
        self.locale = locale
        self.separator = separator
        if code is None:
            self.names = dict((n, n) for n in ACCESSIBLE_NAMES.values())
            self.words = {}
            self.notice = {}
        else:
            self.names = {ACCESSIBLE_NAMES[key]: word
                          for key, word in translated_names(code).items()}
            self.words = translations(code, "calc::Spoken")
            self.notice = translations(code, "calc::Notice")

    def word(self, english):
        return self.words.get(english) or english

    def readout(self, text):
        return text.replace(".", self.separator)

    def english_words(self):
        """The calculator's English words that the translation says
        otherwise: none of them may be heard in this language."""
        if self.code is None:
            return []
        english = []
        placeholder = re.compile(r"%\w+")
        for table in (dict((v, self.names[v]) for v in self.names),
                      self.words, self.notice):
            for source, translated in table.items():
                # The words around the numbers: "equals" of "equals %1".
                for part in placeholder.split(source):
                    part = part.strip(" ,")
                    if part and part not in placeholder.split(translated) \
                            and part not in translated:
                        english.append(part)
        return english


ENGLISH = Language(None, {}, ".")
GERMAN = Language("de", {"LANG": "de_DE.UTF-8", "LANGUAGE": "de",
                         "LC_ALL": "de_DE.UTF-8"}, ",")
FRENCH = Language("fr", {"LANG": "fr_FR.UTF-8", "LANGUAGE": "fr",
                         "LC_ALL": "fr_FR.UTF-8"}, ",")


class OrcaRun(e2e_run.Run):
    language = ENGLISH

    def __init__(self, program, transcript):
        super().__init__(program, DesktopSession())
        self.transcript = Path(transcript)
        self.speech = None

    def name(self, english):
        """A button's name as the program gives it in the session's
        language."""
        return self.language.names.get(english, english)

    def orca_started(self, utterance):
        if self.language.code is None:
            return utterance == "Screen reader on."
        return bool(utterance.strip())  # in its language: whatever it says

    def names_button(self, utterance, english):
        """Whether the utterance names that button, as a button."""
        if self.language.code is None:
            return names_button(utterance, english)
        # The translated name, then Orca's word for the role; no English.
        words = utterance.strip().rstrip(".").split()
        spoken = self.name(english).split()
        # Not "gleich 16": a number after the name is a press's news.
        return (words[:len(spoken)] == spoken and len(words) > len(spoken)
                and not words[len(spoken)][:1].isdigit()
                and not {"button", "push"} & {w.lower() for w in words})

    def names_a_button(self, utterance):
        if self.language.code is None:
            return names_a_button(utterance)
        return any(self.names_button(utterance, english)
                   for english in self.language.names)

    def heard(self, english):
        """What a press is heard as, in the session's words: "equals 8",
        "8, times", "12 point" from the English."""
        lang = self.language
        if english.startswith("equals "):
            return lang.word("equals %1").replace(
                "%1", lang.readout(english[len("equals "):]))
        if english.endswith(" point"):
            return lang.word("%1 point").replace(
                "%1", lang.readout(english[:-len(" point")]))
        if ", " in english:
            result, operator = english.split(", ")
            return lang.word("%1, %2").replace(
                "%1", lang.readout(result)).replace("%2",
                                                     lang.word(operator))
        if english in ("plus", "minus", "times", "divided by"):
            return lang.word(english)
        return lang.readout(english)

    # -- start -----------------------------------------------------------

    def start(self):
        self.session.start()
        home = {**private_home(self.session.runtime_dir),
                **self.language.locale}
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
        self.find_window(self.language.readout("0."))
        self.expect(self.window.getRole() == self.a11y.pyatspi.ROLE_FRAME,
                    f"the window is a {self.window.getRoleName()}, "
                    "expected a frame")
        # And on demand: Orca's title command (Orca+KP_Enter).
        mark = self.speech.mark()
        keys("Insert+KP_Enter")
        self.speech.wait_for_any(lambda u: names_window(u, WINDOW_TITLE),
                                 SPEECH_TIMEOUT, "the title on demand",
                                 since=mark)
        time.sleep(SETTLE)  # no second press of the command

    # -- presses ---------------------------------------------------------

    def focus_by_keyboard(self, name, key="Tab"):
        """Tabs along the focus order (backwards with shift+Tab) until the
        button has the focus; Orca names each button it passes."""
        for _ in range(len(self.buttons) + 1):
            self.a11y.pump()
            if self.focused(name):
                return
            mark = self.speech.mark()
            keys(key)
            self.speech.wait_for_any(self.names_a_button,
                                     SPEECH_TIMEOUT, "the focused button",
                                     since=mark)
        raise Failure(f"Tab never reached '{name}'")

    def focused(self, name):
        state = self.buttons[name].getState()
        return state.contains(self.a11y.pyatspi.STATE_FOCUSED)

    def press(self, how, name, heard, readout=None):
        """Presses the button (by its English name) and waits until what
        it does is heard (in English words, said in the session's)."""
        name = self.name(name)
        heard = self.heard(heard)
        if how == "keyboard":
            self.focus_by_keyboard(name)
            mark = self.speech.mark()
            keys("space")
        else:
            mark = self.speech.mark()
            x_window.click(*self.a11y.screen_centre(self.buttons[name]))
        self.speech.wait_for_any(lambda u: says(u, heard), SPEECH_TIMEOUT,
                                 f"'{heard}' after the {how} press of "
                                 f"'{name}'", since=mark)
        return mark

    def click_quickly(self, names, gap=0.0):
        where = []
        for name in names:
            x, y = self.a11y.screen_centre(self.buttons[self.name(name)])
            where += ["mousemove", str(round(x)), str(round(y)), "click", "1"]
            if gap:
                where += ["sleep", str(gap)]
        subprocess.run(["xdotool", *where], check=True, timeout=30)

    def check_presses(self, presses, before="0."):
        """Between one press and the next, what it did is heard exactly
        once, alone; in the focus moves between them it is not heard at
        all, and the readout from before the press is not heard either."""
        marks = [self.press(*p) for p in presses]
        time.sleep(SETTLE)
        bounds = marks + [self.speech.mark()]
        before = self.language.readout(before)
        for index, (how, name, heard, readout) in enumerate(presses):
            said = self.speech.utterances(bounds[index], bounds[index + 1])
            check_heard_once(said, self.heard(heard), before,
                             f"after the {how} press of '{name}'",
                             self.names_a_button)
            before = self.language.readout(readout)

    def check_first_presses(self):
        self.check_presses(PRESSES)

    # -- on demand -------------------------------------------------------

    def gives(self, utterance, readout):
        return starts_with_readout(utterance, readout,
                                   self.language.separator)

    def check_read_on_demand(self, readout, stale=(), leave=True):
        """The status bar command and flat review give the readout as it
        is now, as does the braille line of flat review; none of them an
        earlier one. With `leave` false flat review stays on, as a user
        who reviews the window between presses keeps it."""
        readout = self.language.readout(readout)
        stale = [self.language.readout(s) for s in stale]
        mark = self.speech.mark()
        keys(*STATUS_BAR_COMMAND)
        said = self.speech.wait_for_any(
            lambda u: self.gives(u, readout), SPEECH_TIMEOUT,
            f"the status bar read on demand as '{readout}'", since=mark)
        first = mark
        mark = self.speech.mark()
        braille = self.speech.braille_mark()
        keys(*FLAT_REVIEW_HOME)
        self.speech.wait_for_any(
            lambda u: self.gives(u, readout), SPEECH_TIMEOUT,
            f"flat review's top line as '{readout}'", since=mark)
        time.sleep(0.3)
        lines = self.speech.braille_lines(braille)
        if not any(self.gives(line, readout) for line in lines):
            raise Failure(f"flat review showed the braille lines {lines}, "
                          f"none with the readout '{readout}'")
        if leave:
            keys(*FLAT_REVIEW_LEAVE)
        time.sleep(SETTLE)
        heard = self.speech.utterances(first)
        old = [u for u in heard for s in stale if self.gives(u, s)]
        if old:
            raise Failure(f"on demand Orca said {old}: an earlier readout")
        return said

    def check_on_demand_after_each_change(self):
        """Pressed through the accessibility bus, which moves no focus, so
        that flat review, once entered, stays on across the changes."""
        seen = []
        for index, (presses, readout) in enumerate(ON_DEMAND):
            for name in presses:
                self.buttons[self.name(name)].queryAction().doAction(0)
                time.sleep(0.15)
            shown = self.language.readout(readout)
            self.a11y.wait_until(lambda: self.readout.name == shown,
                                 SPEECH_TIMEOUT, f"the readout '{shown}'")
            time.sleep(SETTLE)
            self.check_read_on_demand(readout, stale=seen,
                                      leave=index == len(ON_DEMAND) - 1)
            seen.append(readout)

    def check_long_number(self):
        """A number typed past what is read as a number is announced as
        its length and its last digits, and read whole on demand."""
        self.press("mouse", "clear", "0")
        mark = self.speech.mark()
        self.click_quickly(LONG_NUMBER_CLICKS)
        heard = self.heard(LONG_NUMBER_HEARD) if self.language.code is None \
            else None
        if heard:
            self.speech.wait_for_any(lambda u: says(u, heard),
                                     SPEECH_TIMEOUT,
                                     "the long number's summary", since=mark)
        whole = self.language.readout(LONG_NUMBER)
        self.a11y.wait_until(lambda: self.readout.name == whole,
                             SPEECH_TIMEOUT, f"the readout '{whole}'")
        time.sleep(SETTLE)
        self.check_read_on_demand(LONG_NUMBER)

    # -- the notice ------------------------------------------------------

    def notice_message(self):
        return self.language.notice.get(NOTICE_TEXT) or NOTICE_TEXT

    def check_message_once(self, mark, how):
        """From the press that opened the notice to OK: the message heard
        exactly once, in the session's language, whichever way Orca came to
        the notice."""
        message = self.notice_message()
        heard = self.speech.utterances(mark)
        count = sum(1 for u in heard if message in u)
        if count != 1:
            raise Failure(f"the notice opened by {how}: Orca said {heard}, "
                          f"the message '{message}' {count} times, "
                          "expected once")

    def open_notice(self, how):
        """7 / 0 =, the last by `how`; returns the mark before "="."""
        equals = self.buttons[self.name("equals")]
        if how == "keyboard":
            # A click that opens a window races with Orca, which may take
            # the new window for the one it knew and keep quiet about it.
            self.focus_by_keyboard(self.name("equals"), "shift+Tab")
            mark = self.speech.mark()
            keys("space")
        elif how == "mouse":
            mark = self.speech.mark()
            x_window.click(*self.a11y.screen_centre(equals))
        else:
            mark = self.speech.mark()
            equals.queryAction().doAction(0)
        ok = self.language.notice.get("OK", "OK")
        self.speech.wait_for_any(
            lambda u: self.notice_message() in u or u.startswith(ok),
            SPEECH_TIMEOUT, f"the notice's message or button ({how})",
            since=mark)
        return mark

    def dismiss_notice(self, mark, how):
        time.sleep(SETTLE)  # for a second saying of the message to show
        self.check_message_once(mark, how)
        keys("Return")
        after = self.language.readout(READOUT_AFTER_NOTICE)
        self.a11y.wait_until(lambda: self.readout.name == after,
                             SPEECH_TIMEOUT, f"the readout '{after}'")

    def check_notice(self):
        self.check_presses(BEFORE_NOTICE, before=LONG_NUMBER)
        mark = self.open_notice("keyboard")
        self.speech.wait_for_any(
            lambda u: self.names_button(u, "OK") if self.language.code is None
            else self.language.notice.get("OK", "OK") in u,
            SPEECH_TIMEOUT, "the notice's OK button", since=mark)

        # The accessibility bus is no way round the notice.
        pyatspi = self.a11y.pyatspi
        for name in PRESSED_UNDER_THE_NOTICE:
            node = self.buttons[self.name(name)]
            if node.getState().contains(pyatspi.STATE_SENSITIVE):
                raise Failure(f"'{name}' reports itself as sensitive while "
                              "the notice is up")
            node.queryAction().doAction(0)
        time.sleep(0.3)  # for any press that got through to show
        self.a11y.pump()
        under = self.readout.name
        if under != self.language.readout("0."):
            raise Failure(f"presses through the accessibility bus under the "
                          f"notice changed the readout to '{under}'")

        time.sleep(SETTLE)
        self.check_message_once(mark, "keyboard")
        # The refused division gave no result: the readout alone, as a
        # readout is said.
        after = self.heard(READOUT_AFTER_NOTICE.rstrip("."))
        mark = self.speech.mark()
        keys("Return")
        self.speech.wait_for_any(lambda u: says(u, after),
                                 SPEECH_TIMEOUT, "the readout after OK",
                                 since=mark)
        time.sleep(SETTLE)
        heard = self.speech.utterances(mark, self.speech.mark())
        check_heard_once(heard, after, self.language.readout("0."),
                         "after OK")
        if not self.buttons[self.name("five")].getState().contains(
                pyatspi.STATE_SENSITIVE):
            raise Failure("the buttons stay insensitive after the notice")

    def check_notice_by_mouse_and_action(self):
        """The notice opened by a mouse click and by the accessibility
        bus's press action: its message is heard once each time, whichever
        way Orca comes to the new window."""
        for how in ("mouse", "action"):
            self.click_quickly(["clear", "seven", "divide", "zero"], 0.1)
            zero = self.language.readout("0.")
            self.a11y.wait_until(lambda: self.readout.name == zero,
                                 SPEECH_TIMEOUT, f"the readout '{zero}'")
            time.sleep(SETTLE)
            self.dismiss_notice(self.open_notice(how), how)
            time.sleep(SETTLE)

    def check_after_refused_division(self):
        """After a refused division the presses are confirmed exactly as
        before it: operators by name, "=" with its result."""
        self.check_presses(AFTER_A_CLEAR, before=READOUT_AFTER_NOTICE)

    def check_no_english(self):
        """Nothing the calculator says is in English in another language
        (Orca's own words and the shown title aside)."""
        english = self.language.english_words()
        if not english:
            return
        heard = self.speech.utterances(0)
        found = [(u, w) for u in heard for w in english
                 if re.search(r"(?<!\w)" + re.escape(w) + r"(?!\w)", u)]
        if found:
            raise Failure(f"in {self.language.code} Orca said English "
                          f"calculator words: {found}")

    # -- the signs -------------------------------------------------------

    def check_signs(self):
        """A negative result said with the language's word for minus before
        its digits, and an E-notation result as mantissa and exponent with
        both signs in words."""
        wrong = []
        for presses, digits, exponent in SIGNED_RESULTS:
            self.press("mouse", "clear", "0")
            mark = self.speech.mark()
            self.click_quickly(presses, 0.1)
            digits = self.language.readout(digits)
            equals = re.escape(self.language.word("equals %1")).replace(
                "%1", ".*")
            said = self.speech.wait_for_any(
                lambda u: re.search(equals, u) and digits in u,
                SPEECH_TIMEOUT, f"the result {digits}", since=mark)
            if not signs_as_words(said, self.language.word("minus"),
                                  digits, exponent):
                wrong.append(said)
        if wrong:
            raise Failure(f"results were said as {wrong}: expected the word "
                          f"'{self.language.word('minus')}' for each sign, "
                          "and no sign or E")

    # -- quick clicks ----------------------------------------------------

    def check_quick_clicks(self):
        """Clicks 150 ms apart, as a user who knows the keypad makes them:
        each new readout is sent, in order, none of them twice. Orca cuts
        its speech at each click; how long each confirmation was spoken
        before the next cut is printed."""
        self.press("mouse", "clear", "0")
        mark = self.speech.mark()
        self.click_quickly([n for n, _ in QUICK_CLICKS], QUICK_CLICK_GAP)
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
        # How long each confirmation had before Orca cut its speech.
        times = self.speech.times(mark)
        spoken = [(times[i], u) for i, u in enumerate(heard)
                  if any(says(u, r) for r in expected)]
        cuts = [when for when, _ in self.speech.interruptions()
                if when is not None and when >= times[0]]
        report = []
        for when, utterance in spoken:
            later = [c for c in cuts if c > when]
            report.append(f"'{utterance}' "
                          + (f"{(later[0] - when) * 1000:.0f} ms"
                             if later else "whole"))
        print("quick clicks, 150 ms apart; each confirmation spoken until "
              "Orca's next cut: " + ", ".join(report), flush=True)

    # -- the run ---------------------------------------------------------

    def steps(self):
        self.run_steps([
            ("start Orca and the program; the title is spoken",
             self.start),
            ("5 + 3 = = by keyboard and mouse, each readout once",
             self.check_first_presses),
            ("the readout on demand after each change: status bar, flat "
             "review, braille", self.check_on_demand_after_each_change),
            ("17 digits typed: announced as their length and last digits, "
             "read whole on demand", self.check_long_number),
            ("7 / 0 = by keyboard: the message once, no way round the "
             "notice, then '7.'", self.check_notice),
            ("the notice opened by a click and by the press action: the "
             "message once each", self.check_notice_by_mouse_and_action),
            ("after the refused division, presses heard as before it",
             self.check_after_refused_division),
            ("no calculator word in English", self.check_no_english),
        ])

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


class TranslatedRun(OrcaRun):
    """A session in another language: the program and Orca under its
    locale. Every button is named, every press confirmed and the notice
    heard in the translation's words, with numbers as the locale writes
    them, and no calculator word in English."""

    def steps(self):
        presses = [
            ("keyboard", "five", "5", "5."),
            ("keyboard", "multiply", "times", "5."),
            ("mouse", "three", "3", "3."),
            ("mouse", "decimal separator", "3 point", "3."),
            ("mouse", "two", "3.2", "3.2"),
            ("mouse", "equals", "equals 16", "16"),
        ]
        self.run_steps([
            ("start Orca and the program", self.start),
            ("the buttons named and each press confirmed in the "
             "translation's words", lambda: self.check_presses(presses)),
            ("7 / 0 = by keyboard: the message once, translated",
             self.check_notice),
            ("the notice opened by a click and by the press action",
             self.check_notice_by_mouse_and_action),
            ("no calculator word in English", self.check_no_english),
        ])


class GermanRun(TranslatedRun):
    language = GERMAN


class FrenchRun(TranslatedRun):
    language = FRENCH


class SignsRun(OrcaRun):
    def steps(self):
        self.run_steps([
            ("start Orca and the program", self.start),
            (f"signs said as words ({self.language.code or 'en'})",
             self.check_signs),
        ])


class EnglishSignsRun(SignsRun):
    language = ENGLISH


class GermanSignsRun(SignsRun):
    language = GERMAN


class FrenchSignsRun(SignsRun):
    language = FRENCH


class QuickRun(OrcaRun):
    def steps(self):
        self.run_steps([
            ("start Orca and the program", self.start),
            ("clicks 150 ms apart: each readout sent, in order",
             self.check_quick_clicks),
        ])


SESSIONS = {
    "english": [OrcaRun],
    "german": [GermanRun],
    "french": [FrenchRun],
    "quick": [QuickRun],
    "signs": [EnglishSignsRun, GermanSignsRun, FrenchSignsRun],
}


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[1] not in SESSIONS:
        print(__doc__, file=sys.stderr)
        return 2
    session, program, transcript = sys.argv[1:4]
    runs = SESSIONS[session]
    if len(sys.argv) == 5:  # one of several, in a process of its own
        runs = [runs[int(sys.argv[4])]]
    elif len(runs) > 1:
        # pyatspi connects to the session's bus when it is first imported,
        # so each session, on a desktop of its own, runs in a process of
        # its own.
        status = 0
        for index, run in enumerate(runs):
            suffix = run.language.code or "en"
            path = Path(transcript).with_name(
                f"{Path(transcript).stem}-{suffix}.txt")
            status |= subprocess.run([sys.executable, __file__, session,
                                      program, str(path),
                                      str(index)]).returncode
        return status
    start = time.monotonic()
    status = run_until(RUN_DEADLINE, lambda: runs[0](program, transcript))
    print(f"took {time.monotonic() - start:.1f}s", flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
