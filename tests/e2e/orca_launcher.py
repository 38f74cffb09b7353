"""Starts Orca with its debug file written line by line.

Orca writes its debug file through an ordinary buffered file, in blocks,
so a reader following it would see speech only long after it was spoken.
This opens that one file line-buffered and then runs Orca's own launcher
unchanged:  orca_launcher.py DEBUG_FILE [ORCA ARGUMENTS...]
"""

import builtins
import runpy
import sys

debug_file = sys.argv[1]
_open = builtins.open


def _open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_line_buffered
sys.argv = ["orca", "--debug-file", debug_file, *sys.argv[2:]]
runpy.run_path("/usr/bin/orca", run_name="__main__")
