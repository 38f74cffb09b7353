#!/usr/bin/python3
"""End-to-end run of the real calculator under openbox where the font
configuration's cache is out of date, as a fresh installation leaves the
system's: a font folder changed after fc-cache wrote its cache (one
package's trigger rewrites a folder's font list after fontconfig's ran).
Root's first program rewrites the system's cache; an ordinary user's cannot,
so for them every program, openbox among them, reads that folder again.

openbox then takes longer to start after it has announced itself, and a
window mapped in that time is never framed: the run must wait until
openbox frames a window before it starts the program. The configuration
here is the test's own (FONTCONFIG_FILE, for openbox and the program
alike): a folder with URW's Type 1 faces and DejaVu, a cache written for
it, then the folder touched.

    run_stale_font_cache_e2e.py PROGRAM
"""

import glob
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import e2e_run  # noqa: E402
from e2e_run import run_until  # noqa: E402
import run_window_manager_e2e as window_manager  # noqa: E402

RUN_DEADLINE = 60
CONFIGURATION = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>{fonts}</dir>
  <cachedir>{cache}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
"""


def stale_font_configuration(folder):
    """A configuration whose one font folder is newer than its cache;
    returns its path."""
    fonts = os.path.join(folder, "fonts")
    os.makedirs(fonts)
    # The faces of the folder that a fresh Debian leaves stale (URW's Type 1
    # faces, from ghostscript's fonts), and DejaVu for the captions.
    for face in sorted(glob.glob("/usr/share/fonts/X11/Type1/*")
                       + glob.glob("/usr/share/fonts/truetype/dejavu/*.ttf")):
        shutil.copy(face, fonts)
    path = os.path.join(folder, "fonts.conf")
    with open(path, "w") as out:
        out.write(CONFIGURATION.format(fonts=fonts,
                                       cache=os.path.join(folder, "cache")))
    subprocess.run(["fc-cache", "--force"], check=True, timeout=60,
                   env=dict(os.environ, FONTCONFIG_FILE=path),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # A folder's time is kept to the second or finer; the cache must be
    # older than the folder's change for fontconfig to call it stale.
    time.sleep(1.1)
    os.utime(fonts)
    return path


class Run(window_manager.Run):
    def steps(self):
        folder = os.path.join(self.session.runtime_dir, "fontconfig")
        os.environ["FONTCONFIG_FILE"] = stale_font_configuration(folder)
        self.start_desktop()
        self.begin("with the font cache out of date, openbox frames the "
                   "window")
        self.launch()
        self.passed()
        self.check_close()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    return run_until(RUN_DEADLINE, lambda: Run(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
