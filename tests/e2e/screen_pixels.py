"""The colours that the X server shows, read back from the root window as a
user's eye would meet them (the frame buffer, not what a program meant to
draw)."""

from Xlib import X


class ScreenPixels:
    def __init__(self, display):
        """display: a python-xlib Display on the server to read."""
        self._display = display
        self._root = display.screen().root

    def grab(self, left, top, width, height):
        """The rectangle as rows of (red, green, blue)."""
        image = self._root.get_image(int(left), int(top), int(width),
                                     int(height), X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        # A depth-24 server stores a pixel in 4 bytes, blue first.
        stride = len(data) // int(height)
        return [[(data[y * stride + 4 * x + 2], data[y * stride + 4 * x + 1],
                  data[y * stride + 4 * x]) for x in range(int(width))]
                for y in range(int(height))]

    def pixel(self, x, y):
        return self.grab(x, y, 1, 1)[0][0]


def near(colour, wanted, tolerance):
    """Each channel within tolerance of the wanted colour's."""
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def hex_colour(text):
    """'#rrggbb' or '#aarrggbb' as (red, green, blue)."""
    digits = text.strip().lstrip("#")[-6:]
    return tuple(int(digits[i:i + 2], 16) for i in (0, 2, 4))
