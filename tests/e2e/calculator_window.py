"""What the calculator's window must look like from outside, on any
desktop. Click places are never taken from here: the buttons are found by
these names over the accessibility bus, at the places that it reports."""

WINDOW_TITLE = "Moravint Calculator"
CLIENT_SIZE = (427, 198)  # 6405 x 2970 twips
CLIENT_ORIGIN = (172, 99)  # 2580, 1485 twips from the screen's corner
ACCESSIBLE_NAMES = {
    "0": "zero", "1": "one", "2": "two", "3": "three", "4": "four",
    "5": "five", "6": "six", "7": "seven", "8": "eight", "9": "nine",
    ".": "decimal separator", "+": "plus", "-": "minus", "X": "multiply",
    "/": "divide", "=": "equals", "%": "percent", "C": "clear",
    "CE": "clear entry",
}
NOTICE_TITLE = "Calculator"
NOTICE_TEXT = "Can't divide by zero"
NOTICE_BUTTON = "OK"
READOUT_AFTER_NOTICE = "7."
