#!/usr/bin/python3
"""The Wayland probe against the compositors that the end-to-end tests run,
judged by wayland-info, which lists the same globals through its own code;
then against the peers that go wrong (wayland_peer): what it makes of
each, and that libwayland's own complaints stay off the terminal.

A compositor that trickles its answer for longer than the deadline must
not be waited out: one deadline holds for the whole exchange.

    wayland_probe_test.py PROBE_PROGRAM
"""

import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "e2e"))

from wayland_peer import WaylandPeer  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402

TIMEOUT_MS = 400
# Beyond the probe's own deadline, only so that a probe that hangs fails
# the test instead of holding it.
HANG_LIMIT = 20

failures = []


def check(condition, what):
    print(f"{'ok  ' if condition else 'FAIL'} {what}", flush=True)
    if not condition:
        failures.append(what)


def probe(program, path, env=None):
    """(outcome, globals, stderr) of one probe."""
    try:
        done = subprocess.run([program, path, str(TIMEOUT_MS)], env=env,
                              capture_output=True, text=True,
                              timeout=HANG_LIMIT)
    except subprocess.TimeoutExpired:
        return f"still waiting after {HANG_LIMIT} s", [], ""
    lines = done.stdout.splitlines()
    return lines[0] if lines else None, lines[1:], done.stderr


def listed_interfaces(env):
    """The interfaces that wayland-info lists, in its order."""
    listing = subprocess.run(["wayland-info"], env=env, capture_output=True,
                             text=True, timeout=HANG_LIMIT, check=True).stdout
    return re.findall(r"^interface: '([^']+)'", listing, re.MULTILINE)


def real_compositors(program):
    session = WaylandSession()
    try:
        session.start_compositor()
        weston = os.path.join(session.runtime_dir, session.socket_name)
        sway = session.start_framing_compositor()
        for name, path, frames in (("weston", weston, False),
                                   ("sway", sway, True)):
            outcome, globals_, errors = probe(program, path)
            env = session.environment(WAYLAND_DISPLAY=path)
            judged = listed_interfaces(env)
            check(outcome == "answered" and globals_ == judged,
                  f"{name}: the globals that wayland-info lists, in its "
                  f"order (probe: {outcome} {globals_}, listed: {judged})")
            check(("zxdg_decoration_manager_v1" in globals_) == frames,
                  f"{name}: {'offers' if frames else 'does not offer'} to "
                  "draw the frames of Wayland clients")
            check(not errors, f"{name}: nothing on stderr ({errors!r})")
    finally:
        session.close()


def failing_peers(program):
    folder = tempfile.mkdtemp(prefix="moravint-probe-")
    names = ("wl_compositor", "abc", "wl_shm", "abcdefg", "xdg_wm_base")
    cases = [
        # behaviour, what the probe must say, the globals it must give
        ("answer", "answered", list(names)),
        ("silent", "no-answer", []),
        ("trickle", "no-answer", []),
        ("truncated", "broken", []),
        ("error", "broken", []),
        ("hangup", "broken", []),
    ]
    try:
        for behaviour, expected, expected_globals in cases:
            path = os.path.join(folder, f"wayland-{behaviour}")
            with WaylandPeer(path, behaviour, names):
                outcome, globals_, errors = probe(program, path)
            check(outcome == expected and globals_ == expected_globals,
                  f"a peer that does '{behaviour}': {expected} "
                  f"{expected_globals} (probe: {outcome} {globals_})")
            check(not errors, f"'{behaviour}': nothing on stderr "
                  f"({errors!r})")
        for what, path, env in (
                ("no socket there", os.path.join(folder, "wayland-none"),
                 None),
                ("a path longer than a socket address holds",
                 "/" + "x" * 200, None),
                ("WAYLAND_SOCKET is set: that connection is the toolkit's",
                 os.path.join(folder, "wayland-none"),
                 dict(os.environ, WAYLAND_SOCKET="3"))):
            outcome, globals_, errors = probe(program, path, env)
            check(outcome == "nothing-listens" and not globals_,
                  f"{what}: nothing-listens (probe: {outcome} {globals_})")
            check(not errors, f"{what}: nothing on stderr ({errors!r})")
    finally:
        os.rmdir(folder)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    failing_peers(argv[1])
    real_compositors(argv[1])
    if failures:
        print(f"FAILED: {len(failures)} check(s)")
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
