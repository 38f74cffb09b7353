#!/usr/bin/python3
"""Starts a program the way a desktop starts it from its menu: from its
desktop entry, read by GLib's own reader (the one GNOME's launcher uses),
with the field codes that take files or addresses left out, as a launch
without any does.

    desktop_entry_launch.py DESKTOP_FILE

It becomes the program (exec), so its process is the program's own.
"""

import os
import shlex
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402


def command(desktop_file):
    entry = Gio.DesktopAppInfo.new_from_filename(desktop_file)
    if entry is None:
        raise SystemExit(f"{desktop_file}: not a valid desktop entry")
    words = shlex.split(entry.get_commandline())
    # %f %F %u %U expand to nothing without files; %i %c %k are not used.
    return [w for w in words if not (len(w) == 2 and w.startswith("%"))]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    argv = command(sys.argv[1])
    os.execvp(argv[0], argv)


if __name__ == "__main__":
    sys.exit(main())
