"""Starts Orca for one private desktop, with its debug file written line by
line:  orca_launcher.py DEBUG_FILE [ORCA ARGUMENTS...]

Two things of Orca's own launcher do not suit a test run, and only these
are changed before its main() runs:
- It writes the debug file through an ordinary buffered file, in blocks, so
  a reader following it would see speech long after it was spoken; here
  that one file is opened line-buffered.
- It refuses to start while any other Orca of the same user runs, on any
  desktop; here each run has its own X server and buses, so Orcas of other
  runs (or of a person at this machine) are no reason to stop.
"""

import builtins
import sys

ORCA = "/usr/bin/orca"
debug_file = sys.argv[1]
_open = builtins.open


def _open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_line_buffered
sys.argv = ["orca", "--debug-file", debug_file, *sys.argv[2:]]
with _open(ORCA, encoding="utf-8") as source:
    code = compile(source.read(), ORCA, "exec")
launcher = {"__name__": "orca_launcher", "__file__": ORCA}
exec(code, launcher)  # defines its functions; main() is not run yet
launcher["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
