"""Where the calculator's controls sit and what a screen reader calls them.

Positions are in twips (15 to a pixel at 96 dots per inch), measured from the
top-left corner of the window's client area, as the window lays them out.
"""

from dataclasses import dataclass

TWIPS_PER_PIXEL = 15

WINDOW_TITLE = "Moravint Calculator"
CLIENT_SIZE = (427, 198)  # 6405 x 2970 twips
CLIENT_ORIGIN = (172, 99)  # 2580, 1485 twips from the screen's corner

NOTICE_TITLE = "Calculator"
NOTICE_TEXT = "Can't divide by zero"
NOTICE_BUTTON = "OK"


@dataclass(frozen=True)
class Button:
    caption: str
    accessible_name: str
    left: int
    top: int
    width: int = 480
    height: int = 480

    def centre(self):
        """Centre in pixels, relative to the client area's top-left corner."""
        return ((self.left + self.width / 2) / TWIPS_PER_PIXEL,
                (self.top + self.height / 2) / TWIPS_PER_PIXEL)


BUTTONS = {b.caption: b for b in [
    Button("7", "seven", 120, 600),
    Button("8", "eight", 720, 600),
    Button("9", "nine", 1320, 600),
    Button("C", "clear", 2040, 600),
    Button("CE", "clear entry", 2640, 600),
    Button("4", "four", 120, 1200),
    Button("5", "five", 720, 1200),
    Button("6", "six", 1320, 1200),
    Button("+", "plus", 2040, 1200),
    Button("-", "minus", 2640, 1200),
    Button("1", "one", 120, 1800),
    Button("2", "two", 720, 1800),
    Button("3", "three", 1320, 1800),
    Button("X", "multiply", 2040, 1800),
    Button("/", "divide", 2640, 1800),
    Button("0", "zero", 120, 2400, width=1080),
    Button(".", "decimal separator", 1320, 2400),
    Button("=", "equals", 2040, 2400),
    Button("%", "percent", 2640, 2400),
]}
