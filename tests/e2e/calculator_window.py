"""What the calculator's window must look like from outside, on any
desktop. Click places are never taken from here: the buttons are found by
these names over the accessibility bus, at the places that it reports."""

import re
from pathlib import Path

WINDOW_TITLE = "Moravint Calculator"
CLIENT_SIZE = (427, 198)  # 6405 x 2970 twips
CLIENT_ORIGIN = (172, 99)  # 2580, 1485 twips from the screen's corner


def _button_names():
    """Each push button's caption with its accessible name, as the tests'
    own copy of the control table (tests/support/ControlTableRows.h) gives
    them."""
    table = (Path(__file__).resolve().parents[1] / "support"
             / "ControlTableRows.h").read_text()
    rows = re.findall(r'\{"\w+",\s*"push button",\s*"([^"]*)",\s*"([^"]*)"',
                      table)
    if len(rows) != 19:
        raise ValueError(f"ControlTableRows.h holds {len(rows)} push "
                         "buttons, expected 19")
    return dict(rows)


ACCESSIBLE_NAMES = _button_names()
NOTICE_TITLE = "Calculator"
NOTICE_TEXT = "Can't divide by zero"
NOTICE_BUTTON = "OK"
READOUT_AFTER_NOTICE = "7."
# The presses that lead to the notice, each with the readout it leaves:
# "=" then divides by zero.
DIVISION_BY_ZERO = [("7", "7."), ("/", "7."), ("0", "0.")]
