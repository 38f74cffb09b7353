"""A private desktop for one run: an X server, a session bus with the
accessibility bus on it, and the program, all torn down however the run ends.

Every process started here carries a token in its environment. The
accessibility bus starts the registry daemon on demand, and that daemon is
no child of ours, so the token is how it is found at the end; it also finds
anything else that escaped, without touching processes of other runs. Each
child also gets SIGTERM from the kernel should this process be killed
outright, where no clean-up code runs.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

TOKEN_VARIABLE = "MORAVINT_E2E_RUN"


class SessionError(Exception):
    pass


def _wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.02)
    raise SessionError(f"timed out after {timeout:g}s waiting for {what}")


def _adopt_orphans():
    """Makes this process the parent of whatever its children orphan, so the
    daemons that the buses start are reaped here, not left as zombies where
    the init process does not reap."""
    PR_SET_CHILD_SUBREAPER = 36
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


class DesktopSession:
    def __init__(self):
        _adopt_orphans()
        self.token = uuid.uuid4().hex
        self.runtime_dir = tempfile.mkdtemp(prefix="moravint-e2e-")
        self.display = None
        self._x_server = None
        self._processes = []

    def environment(self, **extra):
        env = dict(os.environ)
        # The user's desktop must not leak in: scaling would move the
        # buttons away from the pixels that the clicks aim at.
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
                     "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE",
                     "QT_QPA_PLATFORMTHEME", "XAUTHORITY",
                     "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        env.update({TOKEN_VARIABLE: self.token,
                    "XDG_RUNTIME_DIR": self.runtime_dir})
        env.update(extra)
        return env

    def _spawn(self, argv, env=None, **kwargs):
        process = subprocess.Popen(
            ["setpriv", "--pdeathsig", "TERM", "--", *argv],
            env=env or self.environment(), start_new_session=True,
            stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process

    def _spawn_announcing(self, argv, what, timeout=10):
        """Starts a server that writes one line (its display or address) to
        the file descriptor given by the {fd} in argv, and returns it."""
        read_end, write_end = os.pipe()
        argv = [arg.format(fd=write_end) for arg in argv]
        try:
            self._spawn(argv, pass_fds=(write_end,))
        finally:
            os.close(write_end)
        os.set_blocking(read_end, False)
        line = b""

        def announced():
            nonlocal line
            try:
                line += os.read(read_end, 256)
            except BlockingIOError:
                pass
            return line.endswith(b"\n")

        try:
            _wait_for(announced, timeout, what)
        finally:
            os.close(read_end)
        return line.decode().strip()

    def start(self):
        """X server, session bus, accessibility bus, in that order; the
        addresses go into this process's environment too, so the bus
        clients made here afterwards find them."""
        self.display = ":" + self._spawn_announcing(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            "Xvfb to pick a display")
        self._x_server = self._processes[-1]
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self._spawn_announcing(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog",
             "--print-address={fd}"], "the session bus")
        os.environ["XDG_RUNTIME_DIR"] = self.runtime_dir
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        # The registry daemon that the accessibility bus starts inherits
        # this stdout and greets on it, into the caller's report.
        self._spawn(["/usr/libexec/at-spi-bus-launcher",
                     "--launch-immediately"], stdout=subprocess.DEVNULL)
        self._wait_for_accessibility_bus()

    def _wait_for_accessibility_bus(self, timeout=10):
        """Until the launcher answers with the address of a bus that takes
        connections; a program started earlier would race its start."""
        from gi.repository import Gio, GLib
        session_bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def bus_answers():
            try:
                reply = session_bus.call_sync(
                    "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                    "GetAddress", None, GLib.VariantType("(s)"),
                    Gio.DBusCallFlags.NO_AUTO_START, 500, None)
                address = reply.unpack()[0]
                if not address:
                    return False
                Gio.DBusConnection.new_for_address_sync(
                    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
                    None, None).close_sync(None)
                return True
            except GLib.Error:
                return False

        _wait_for(bus_answers, timeout, "the accessibility bus to answer")

    def start_program(self, path, args=(), stderr=None, **extra_env):
        """Starts a program on this desktop; extra_env is added to the
        session's environment, stderr may be a file to collect its output."""
        return self._spawn([str(path), *args],
                           env=self.environment(**extra_env), stderr=stderr)

    def stop_program(self, process):
        """Ends one program started here, before the session ends."""
        self._end(process)
        self._processes.remove(process)

    def _tokened_pids(self):
        marker = f"{TOKEN_VARIABLE}={self.token}".encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if marker in f.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
        return found

    @staticmethod
    def _signal(pid, sig):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            pass

    def _end(self, process):
        if process.poll() is None:
            self._signal(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self._signal(process.pid, signal.SIGKILL)
                process.wait(timeout=3)

    def _end_stragglers(self, spared):
        def stragglers():
            return [p for p in self._tokened_pids() if p not in spared]
        left = stragglers()
        for pid in left:
            self._signal(pid, signal.SIGTERM)
        deadline = time.monotonic() + 2
        while left and time.monotonic() < deadline:
            time.sleep(0.05)
            left = stragglers()
        for pid in left:
            self._signal(pid, signal.SIGKILL)

    def close(self):
        """Ends the program, the buses and the daemons they started, and
        only then the X server, which some of them still talk to: politely,
        and by force after a short grace period."""
        x_server = self._x_server
        for process in reversed(self._processes):
            if process is not x_server:
                self._end(process)
        self._end_stragglers(spared={x_server.pid} if x_server else set())
        if x_server is not None:
            self._end(x_server)
        self._end_stragglers(spared=set())
        time.sleep(0.1)
        _reap_orphans()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
