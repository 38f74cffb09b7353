"""What every private desktop for one run has in common: its processes, the
session bus and the accessibility bus, and an end that leaves nothing
behind however the run ends. The X desktop (desktop_session) and the
Wayland desktop (wayland_session) build their servers on this.

Every process started here carries a token in its environment. The buses
and compositors start daemons on demand, and those are no children of ours,
so the token is how they are found at the end; it also finds anything else
that escaped, without touching processes of other runs. Each child also gets
SIGTERM from the kernel should this process be killed outright, where no
clean-up code runs.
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
X_SCREEN = "1024x768x24"


class SessionError(Exception):
    pass


def wait_for(predicate, timeout, what):
    """Polls predicate until it gives something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise SessionError(f"timed out after {timeout:g}s waiting for "
                               f"{what}")
        time.sleep(0.02)


def _adopt_orphans():
    """Makes this process the parent of whatever its children orphan, so the
    daemons started on demand are reaped here, not left as zombies where the
    init process does not reap."""
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0,
                                            0)


def _reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _signal(pid, sig):
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        pass


def _children_of(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(child) for child in f.read().split()]
    except OSError:
        return []


class PrivateSession:
    """A token, a private XDG_RUNTIME_DIR and home, and the processes
    started in them. Nothing started here writes into the user's own home:
    the buses start dconf and the like on demand, and those keep their
    settings under HOME and the XDG base directories.

    Subclasses say which variables of the caller's own desktop must not leak
    in (LEAKING_VARIABLES), start their servers with _spawn and name the one
    server that the others still talk to at the end (self._last)."""

    LEAKING_VARIABLES = ()
    RUNTIME_PREFIX = "moravint-e2e-"

    def __init__(self):
        _adopt_orphans()
        self.token = uuid.uuid4().hex
        self.runtime_dir = tempfile.mkdtemp(prefix=self.RUNTIME_PREFIX)
        self.home = os.path.join(self.runtime_dir, "home")
        os.mkdir(self.home, 0o700)
        self.display = None
        self._last = None
        self._processes = []
        self._other_dirs = []

    # -- environments ------------------------------------------------------

    def _base_environment(self):
        env = dict(os.environ)
        for name in self.LEAKING_VARIABLES:
            env.pop(name, None)
        env.update({TOKEN_VARIABLE: self.token,
                    "XDG_RUNTIME_DIR": self.runtime_dir,
                    "HOME": self.home,
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
                    "XDG_STATE_HOME": os.path.join(self.home, ".local/state"),
                    "XDG_CACHE_HOME": os.path.join(self.home, ".cache")})
        return env

    @staticmethod
    def _with_extra(env, extra):
        """Adds extra to env; an extra value of None removes that variable."""
        for name, value in extra.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def environment(self, **extra):
        return self._with_extra(self._base_environment(), extra)

    # -- processes ---------------------------------------------------------

    def _spawn(self, argv, env=None, user=(), **kwargs):
        """user: setpriv's options that run the process as another user."""
        process = subprocess.Popen(
            ["setpriv", "--pdeathsig", "TERM", *user, "--", *argv],
            env=env or self.environment(), start_new_session=True,
            stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process

    def _server_log(self, name):
        """A file in the session's runtime folder for what a server says on
        stderr: its greetings and its probing of display numbers in use
        would fill a failing test's report, and are read only when it does
        not start."""
        return open(os.path.join(self.runtime_dir, f"{name}.log"), "wb")

    def _log_tail(self, name, lines=10):
        try:
            with open(os.path.join(self.runtime_dir, f"{name}.log"),
                      errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except OSError:
            return ""

    def _spawn_announcing(self, argv, what, env=None, timeout=10):
        """Starts a server that writes one line (its display or address) to
        the file descriptor given by the {fd} in argv, and returns it. What
        it says on stderr goes to a log named after it, shown only where it
        does not start."""
        read_end, write_end = os.pipe()
        argv = [arg.format(fd=write_end) for arg in argv]
        name = os.path.basename(argv[0])
        try:
            with self._server_log(name) as log:
                self._spawn(argv, env, pass_fds=(write_end,), stderr=log)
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
            wait_for(announced, timeout, what)
        except SessionError as error:
            raise SessionError(f"{error}; {name} said:\n"
                               f"{self._log_tail(name)}") from None
        finally:
            os.close(read_end)
        return line.decode().strip()

    def _start_x_server(self, screen=X_SCREEN):
        """Xvfb at 96 dpi on a display number it picks itself; returns the
        display's name. screen: WIDTHxHEIGHTxDEPTH."""
        return ":" + self._spawn_announcing(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", screen,
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            "Xvfb to pick a display", self._base_environment())

    def _start_session_bus(self, env=None):
        """A session bus; returns its address."""
        return self._spawn_announcing(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog",
             "--print-address={fd}"], "the session bus", env)

    def _start_accessibility_bus(self, screen_reader=False, timeout=10):
        """The accessibility bus, through the launcher on the session bus
        that this process's environment names; waits until it takes
        connections, since a program started earlier would race its start.
        screen_reader turns the accessibility of programs on, as a screen
        reader does at its start; Qt asks at start-up."""
        # The registry daemon that the accessibility bus starts inherits
        # this stdout and greets on it, into the caller's report; the bus
        # reports each service it starts on stderr.
        with self._server_log("at-spi-bus-launcher") as log:
            self._spawn(["/usr/libexec/at-spi-bus-launcher",
                         "--launch-immediately"], stdout=subprocess.DEVNULL,
                        stderr=log)
        from gi.repository import Gio, GLib
        session_bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def bus_answers():
            try:
                if screen_reader:
                    session_bus.call_sync(
                        "org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties", "Set",
                        GLib.Variant("(ssv)", ("org.a11y.Status",
                                               "ScreenReaderEnabled",
                                               GLib.Variant("b", True))),
                        None, Gio.DBusCallFlags.NO_AUTO_START, 500, None)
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

        try:
            wait_for(bus_answers, timeout, "the accessibility bus to answer")
        except SessionError as error:
            raise SessionError(f"{error}; it said:\n"
                               f"{self._log_tail('at-spi-bus-launcher')}"
                               ) from None

    def start_program(self, path, args=(), stderr=None, **extra_env):
        """Starts a program on this desktop; extra_env is added to the
        session's environment (None removes a variable), stderr may be a
        file to collect its output."""
        return self._spawn([str(path), *args],
                           env=self.environment(**extra_env), stderr=stderr)

    def stop_program(self, process):
        """Ends one program started here, before the session ends."""
        self.end(process)
        self._processes.remove(process)

    # -- the end -----------------------------------------------------------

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

    def end(self, process):
        """Politely, and by force after a short grace period."""
        if process.poll() is None:
            _signal(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                _signal(process.pid, signal.SIGKILL)
                process.wait(timeout=3)

    _end = end

    def _end_stragglers(self, spared):
        def stragglers():
            return [p for p in self._tokened_pids() if p not in spared]
        left = stragglers()
        for pid in left:
            _signal(pid, signal.SIGTERM)
        deadline = time.monotonic() + 2
        while left and time.monotonic() < deadline:
            time.sleep(0.05)
            left = stragglers()
        for pid in left:
            _signal(pid, signal.SIGKILL)

    def close(self):
        """Ends the programs, the buses and the daemons they started, and
        only then the last server with what it started itself, which some of
        them still talk to."""
        last = self._last
        for process in reversed(self._processes):
            if process is not last:
                self.end(process)
        spared = set()
        if last is not None and last.poll() is None:
            spared = {last.pid, *_children_of(last.pid)}
        self._end_stragglers(spared)
        if last is not None:
            self.end(last)
        self._end_stragglers(set())
        time.sleep(0.1)
        _reap_orphans()
        for directory in [self.runtime_dir, *self._other_dirs]:
            shutil.rmtree(directory, ignore_errors=True)
