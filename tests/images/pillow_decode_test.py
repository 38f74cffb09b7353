#!/usr/bin/env python3
"""The committed pictures as Pillow decodes them.

Pillow's ICO, BMP and PNG readers are written apart from Qt's and from
tools/make-images, and unlike Qt's they tell what a file stores: the icon's
16 palette entries, and the logo's three bytes a pixel. What they decode is
compared with the drawing the generator describes (make-images --describe).

Reads window/images, or the folder MORAVINT_IMAGES_DIR names.
"""

import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

try:
    from PIL import BmpImagePlugin, Image
except ImportError:
    sys.exit("Pillow is missing: install python3-pil (scripts/install-deps "
             "test)")

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.environ.get("MORAVINT_IMAGES_DIR",
                        os.path.join(ROOT, "window", "images"))
DESKTOP_SIZES = (32, 48, 64, 128, 256)

INTENDED = {}


def setUpModule():
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "pictures.json")
        subprocess.run([sys.executable,
                        os.path.join(ROOT, "tools", "make-images"),
                        "--describe", path], check=True, timeout=100)
        with open(path, encoding="ascii") as f:
            INTENDED.update(json.load(f))


def drawn_rows(name):
    """The generator's drawing as rows of (r, g, b, a)."""
    rows = []
    for row in INTENDED[name]["rows"]:
        rows.append([tuple(int(row[i + k:i + k + 2], 16) for k in (0, 2, 4, 6))
                     for i in range(0, len(row), 8)])
    return rows


def first_difference(image, name):
    """Where an RGBA image first differs from the drawing, or None.
    Fully transparent pixels are alike whatever colour they carry."""
    drawn = drawn_rows(name)
    size = (len(drawn[0]), len(drawn))
    if image.size != size:
        return "%d x %d pixels, drawn %d x %d" % (image.size + size)
    for y, row in enumerate(drawn):
        for x, want in enumerate(row):
            seen = image.getpixel((x, y))
            if seen != want and (seen[3] or want[3]):
                return "at %d,%d: %s, drawn %s" % (x, y, seen, want)
    return None


def open_image(name):
    return Image.open(os.path.join(IMAGES, name))


def colours(palette_image):
    """A palette image's entries as (r, g, b), read without decoding its
    pixels: the palette as Pillow holds it, in the raw layout it names."""
    rawmode, data = palette_image.palette.getdata()
    count = len(data) // len(rawmode)
    strip = Image.frombytes("RGB", (count, 1), data, "raw", rawmode)
    return [strip.getpixel((i, 0)) for i in range(count)]


def icon_bitmap(icon):
    """The icon's one picture as Pillow's bitmap reader opens it, where the
    icon's directory entry, as Pillow read it, says it lies."""
    entry = icon.ico.entry[0]
    # A dict up to Pillow 10, a named tuple since.
    offset = entry["offset"] if isinstance(entry, dict) else entry.offset
    with open(icon.filename, "rb") as f:
        data = f.read()
    return BmpImagePlugin.DibImageFile(io.BytesIO(data[offset:]))


class IconFile(unittest.TestCase):

    def test_is_one_32_pixel_picture(self):
        with open_image("calculator.ico") as icon:
            self.assertEqual(icon.format, "ICO")
            self.assertEqual(icon.info["sizes"], {(32, 32)})
            self.assertEqual(icon.size, (32, 32))

    def test_stores_the_16_colour_palette(self):
        with open_image("calculator.ico") as icon:
            bitmap = icon_bitmap(icon)
            self.assertEqual(bitmap.mode, "P")
            want = [tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
                    for c in INTENDED["calculator.ico"]["palette"]]
            self.assertEqual(len(want), 16)
            self.assertEqual(colours(bitmap), want)

    def test_pixels_and_mask_are_the_art(self):
        # Alpha comes from the mask, colour from the palette.
        with open_image("calculator.ico") as icon:
            rgba = icon.convert("RGBA")
        self.assertEqual({a for (_, _, _, a) in rgba.getdata()}, {0, 255})
        self.assertIsNone(first_difference(rgba, "calculator.ico"))


class LogoFile(unittest.TestCase):

    def test_is_191_by_204_at_24_bits(self):
        with open_image("logo.bmp") as logo:
            self.assertEqual(logo.format, "BMP")
            self.assertEqual(logo.size, (191, 204))
            self.assertEqual(logo.mode, "RGB")
            # How Pillow unpacks each row: blue, green and red, one byte
            # each, nothing else (BGRX would be 32 bits, P a palette).
            self.assertEqual([tile[3][0] for tile in logo.tile], ["BGR"])
            logo.load()

    def test_pixels_are_the_drawing(self):
        with open_image("logo.bmp") as logo:
            rgba = logo.convert("RGBA")
        self.assertIsNone(first_difference(rgba, "logo.bmp"))


class DesktopIcons(unittest.TestCase):

    def test_each_size_is_the_drawing(self):
        for size in DESKTOP_SIZES:
            name = "icon-%d.png" % size
            with self.subTest(name):
                with open_image(name) as png:
                    self.assertEqual(png.format, "PNG")
                    self.assertEqual(png.size, (size, size))
                    rgba = png.convert("RGBA")
                self.assertIsNone(first_difference(rgba, name))


if __name__ == "__main__":
    unittest.main(verbosity=2)
