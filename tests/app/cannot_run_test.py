#!/usr/bin/python3
"""The real program where it cannot open its window: no display at all, an
X display that nobody serves or that refuses it, a Wayland socket that is
missing or whose compositor is silent, trickles, breaks off or reports an
error, a platform that Qt does not have. Each time it must say in at most
three lines what is missing and what to do, and end with exit status 1,
not by a signal and without waiting for ever.

And where it can: a stale or silent WAYLAND_DISPLAY beside a working X
server must still give the window.

Each run gets a private HOME and runtime directory and no session bus.
The time each case took is printed, for the README; it is not judged,
beyond a limit that only stops a hang from holding the test.

    cannot_run_test.py PROGRAM
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "e2e"))

from calculator_window import WINDOW_TITLE  # noqa: E402
from private_session import PrivateSession, wait_for  # noqa: E402
from wayland_peer import WaylandPeer  # noqa: E402

HANG_LIMIT = 20  # seconds; the probe's deadline is one
MAX_LINES = 3

failures = []


def check(condition, what):
    print(f"{'ok  ' if condition else 'FAIL'} {what}", flush=True)
    if not condition:
        failures.append(what)


class XServers(PrivateSession):
    """Xvfb servers for the cases that need one: an open one, and one that
    lets in only holders of a cookie that the program does not have."""

    def x_server(self, refusing=False):
        argv = ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24",
                "-nolisten", "tcp", "-noreset"]
        if refusing:
            cookies = os.path.join(self.runtime_dir, "cookies")
            subprocess.run(["xauth", "-q", "-f", cookies, "add", ":0", ".",
                            os.urandom(16).hex()], check=True,
                           stderr=subprocess.DEVNULL)
            argv += ["-auth", cookies]
        return ":" + self._spawn_announcing(argv, "Xvfb to pick a display",
                                            stderr=subprocess.DEVNULL)

    def _spawn_announcing(self, argv, what, stderr=None):
        # Xvfb's complaints about display numbers taken by others are noise.
        read_end, write_end = os.pipe()
        argv = [arg.format(fd=write_end) for arg in argv]
        try:
            self._spawn(argv, self._base_environment(),
                        pass_fds=(write_end,), stderr=stderr)
        finally:
            os.close(write_end)
        with os.fdopen(read_end) as announced:
            return announced.readline().strip()


def unused_display():
    """An X display number that no server on this machine holds."""
    for number in range(9000, 9999):
        if not (os.path.exists(f"/tmp/.X11-unix/X{number}")
                or os.path.exists(f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise RuntimeError("no free X display number")


class Runner:
    def __init__(self, program):
        self.program = program
        self.home = tempfile.mkdtemp(prefix="moravint-cannot-run-")
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, 0o700)

    def close(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def environment(self, **variables):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
               "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
               "LANG": "C.UTF-8", "NO_AT_BRIDGE": "1"}
        for name, value in variables.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def socket(self, name):
        return os.path.join(self.runtime, name)

    def refuses(self, what, **variables):
        start = time.monotonic()
        try:
            done = subprocess.run([self.program], capture_output=True,
                                  text=True, timeout=HANG_LIMIT,
                                  env=self.environment(**variables))
        except subprocess.TimeoutExpired:
            check(False, f"{what}: still running after {HANG_LIMIT} s")
            return
        took = time.monotonic() - start
        # Everything it says goes to stderr, where a terminal or a
        # desktop's log shows it; stdout stays clean for whoever reads it.
        check(done.stdout == "",
              f"{what}: nothing on stdout ({done.stdout!r})")
        lines = done.stderr.splitlines()
        check(done.returncode == 1,
              f"{what}: exit status 1 (got {done.returncode}"
              f"{', a signal' if done.returncode < 0 else ''})")
        check(0 < len(lines) <= MAX_LINES
              and lines[0].startswith("moravint-calculator: "),
              f"{what}: at most {MAX_LINES} lines, the first the "
              f"program's own ({len(lines)} lines)")
        print(f"     after {took:.2f} s:", *lines, sep="\n     ", flush=True)

    def opens_window(self, what, display, **variables):
        from Xlib import display as xdisplay
        start = time.monotonic()
        program = subprocess.Popen([self.program], stderr=subprocess.PIPE,
                                   env=self.environment(DISPLAY=display,
                                                        **variables))
        connection = xdisplay.Display(display)
        try:
            def mapped():
                if program.poll() is not None:
                    return "ended"
                root = connection.screen().root
                for window in root.query_tree().children:
                    try:
                        if window.get_wm_name() == WINDOW_TITLE:
                            return window
                    except Exception:
                        continue
                return None
            try:
                found = wait_for(mapped, HANG_LIMIT, "the window")
            except Exception:
                found = None
            if found == "ended":
                seen = f"the program ended with status {program.returncode}"
            else:
                seen = "found" if found else "not found"
            check(found not in (None, "ended"),
                  f"{what}: the window comes up on {display} ({seen})")
            print(f"     {time.monotonic() - start:.2f} s to the window",
                  flush=True)
        finally:
            program.terminate()
            try:
                program.wait(timeout=5)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
            connection.close()


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    run = Runner(argv[1])
    servers = XServers()
    try:
        run.refuses("no DISPLAY and no WAYLAND_DISPLAY")
        run.refuses("an X display that nobody serves",
                    DISPLAY=unused_display())
        run.refuses("an X server that refuses the connection",
                    DISPLAY=servers.x_server(refusing=True),
                    XAUTHORITY=os.path.join(run.home, "no-cookies"))
        run.refuses("WAYLAND_DISPLAY naming no socket, no X",
                    WAYLAND_DISPLAY="wayland-gone")
        run.refuses("a Wayland session without its socket, no X",
                    XDG_SESSION_TYPE="wayland")
        run.refuses("QT_QPA_PLATFORM=bogus", QT_QPA_PLATFORM="bogus",
                    DISPLAY=servers.x_server())
        for behaviour in ("silent", "trickle", "truncated", "error",
                          "hangup"):
            name = f"wayland-{behaviour}"
            with WaylandPeer(run.socket(name), behaviour, interval=0.1):
                run.refuses(f"a Wayland compositor that does '{behaviour}',"
                            " no X", WAYLAND_DISPLAY=name)
        with WaylandPeer(run.socket("wayland-silent"), "silent"):
            run.refuses("the user's QT_QPA_PLATFORM=wayland on a silent "
                        "compositor", WAYLAND_DISPLAY="wayland-silent",
                        QT_QPA_PLATFORM="wayland")
            run.refuses("an X display that nobody serves beside a silent "
                        "compositor", WAYLAND_DISPLAY="wayland-silent",
                        DISPLAY=unused_display())

        display = servers.x_server()
        run.opens_window("a stale WAYLAND_DISPLAY beside a working X server",
                         display, WAYLAND_DISPLAY="wayland-gone",
                         XDG_SESSION_TYPE="wayland")
        with WaylandPeer(run.socket("wayland-silent"), "silent"):
            run.opens_window("a silent compositor beside a working X server",
                             display, WAYLAND_DISPLAY="wayland-silent",
                             XDG_SESSION_TYPE="wayland")
    finally:
        servers.close()
        run.close()
    if failures:
        print(f"FAILED: {len(failures)} check(s)")
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
