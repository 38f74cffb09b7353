"""What Orca says, read from its debug file as it is written.

Orca logs every utterance as a line "... SPEECH OUTPUT: 'TEXT'" followed by
the voice ('{...}', '[{...}]' for the words of a flat review line, or
' voice=...'); the text may hold quotes of its own.
A mark is a count of utterances so far, so that "what was said after this
key" is the utterances from one mark to the next.
"""

import re
import time
from pathlib import Path

_UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=\s*(?:\[?\{|voice=|$))")


# "... BRAILLE LINE:  'TEXT'": what Orca writes to the braille display.
_BRAILLE = re.compile(r"BRAILLE LINE:\s+'(.*)'\s*$")
_TIME = re.compile(r"^(\d\d):(\d\d):(\d\d(?:\.\d+)?) ")


def _seconds(line):
    """When Orca wrote the line, in seconds of the day; None without."""
    found = _TIME.match(line)
    if not found:
        return None
    hours, minutes, seconds = found.groups()
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def _meaning(utterance):
    """An utterance without what only marks a pause: Orca 43 ends the name
    of an object with a full stop after a letter or digit ('8' -> '8.'),
    Orca 48 does not always."""
    return utterance.strip().rstrip(".").strip()


def says(utterance, text):
    """Whether the utterance is `text` alone, as any Orca version says it."""
    return _meaning(utterance) == _meaning(text)


def mentions(utterance, text):
    """Whether `text` stands in the utterance as words of its own
    ('notification 5.' mentions '5.', 'equals 15' does not mention '5')."""
    pattern = r"(?<![\w.,])" + re.escape(_meaning(text)) + r"(?![\w])"
    return re.search(pattern, utterance) is not None


def names_button(utterance, name):
    """Whether the utterance names the button `name` as a button: Orca 43
    says 'zero push button.', Orca 48 'zero button.'."""
    words = _meaning(utterance).lower().split()
    spoken = name.lower().split()
    return words[:len(spoken)] == spoken and "button" in words[len(spoken):]


def names_a_button(utterance):
    return "button" in _meaning(utterance).lower().split()


def names_window(utterance, title):
    """Whether the utterance names the window by its title: 'Moravint
    Calculator frame.' (Orca 43), 'Moravint Calculator frame' (Orca 48)."""
    return _meaning(utterance).startswith(title)


class SpeechTimeout(Exception):
    pass


class OrcaSpeech:
    def __init__(self, debug_file):
        self._path = Path(debug_file)
        self._lines = []
        self._utterances = []
        self._offset = 0
        self._partial = b""
        self._braille = []
        self._times = []  # of each utterance, in seconds of the day
        self._interruptions = []  # (when, utterances before it)

    def _read(self):
        try:
            with open(self._path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return
        self._offset += len(data)
        data = self._partial + data
        *complete, self._partial = data.split(b"\n")
        for raw in complete:
            line = raw.decode("utf-8", "replace")
            braille = _BRAILLE.search(line)
            if braille:
                self._braille.append(braille.group(1))
            if "Interrupting presentation" in line:
                self._interruptions.append((_seconds(line),
                                            len(self._utterances)))
            if "SPEECH OUTPUT:" not in line:
                continue
            self._lines.append(line)
            match = _UTTERANCE.search(line)
            if match:
                self._utterances.append(match.group(1))
                self._times.append(_seconds(line))

    def copy_debug_file(self, destination):
        Path(destination).write_bytes(self._path.read_bytes())

    def lines(self):
        """Every SPEECH OUTPUT line so far, as Orca wrote it."""
        self._read()
        return list(self._lines)

    def mark(self):
        self._read()
        return len(self._utterances)

    def utterances(self, start, end=None):
        self._read()
        return self._utterances[start:end]

    def braille_mark(self):
        self._read()
        return len(self._braille)

    def braille_lines(self, start, end=None):
        """The braille lines Orca showed, from a braille_mark() on."""
        self._read()
        return self._braille[start:end]

    def times(self, start, end=None):
        """When each utterance from a mark on was spoken (seconds)."""
        self._read()
        return self._times[start:end]

    def interruptions(self):
        """Each time Orca cut its speech short: (seconds, utterances
        spoken before it)."""
        self._read()
        return list(self._interruptions)

    def wait_for_any(self, predicate, timeout, what, since=0):
        """The first utterance after `since` that satisfies predicate."""
        deadline = time.monotonic() + timeout
        while True:
            self._read()
            for utterance in self._utterances[since:]:
                if predicate(utterance):
                    return utterance
            if time.monotonic() >= deadline:
                raise SpeechTimeout(
                    f"timed out after {timeout:g}s waiting for {what}; Orca "
                    f"said {self._utterances[since:]}")
            time.sleep(0.02)

    def wait_for(self, text, timeout, what, since=0):
        return self.wait_for_any(lambda u: u == text, timeout,
                                 f"{what} ('{text}')", since)
