"""A private Wayland desktop for one run, set up as GNOME sets up a program's
surroundings: a compositor that draws no frames for Wayland clients (weston,
headless, drawing with pixman), Xwayland beside it for X11 programs, a
session bus with the accessibility bus on it. Everything is torn down
however the run ends.

Parallel-safe: the compositor's socket has a name of its own inside a
private XDG_RUNTIME_DIR, and weston picks a free X display number itself
(it takes the lock files that every X server takes).

Every process started here carries a token in its environment, so that the
daemons that the buses and the compositor start, which are no children of
ours, are found and ended at the end without touching other runs.
"""

import ctypes
import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

TOKEN_VARIABLE = "MORAVINT_E2E_RUN"
OUTPUT_SIZE = (1024, 768)
START_TIMEOUT = 15


class SessionError(Exception):
    pass


def wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise SessionError(f"timed out after {timeout:g}s waiting for "
                               f"{what}")
        time.sleep(0.02)


def make_x11_socket_directory():
    """weston puts Xwayland's socket into /tmp/.X11-unix and, unlike an X
    server, does not make the directory; on a machine where no X server has
    run yet it is missing. Made as X servers make it."""
    try:
        os.mkdir("/tmp/.X11-unix", 0o1777)
        os.chmod("/tmp/.X11-unix", 0o1777)  # the umask took the other bits
    except FileExistsError:
        pass


def _adopt_orphans():
    """Makes this process the parent of whatever its children orphan, so the
    daemons started on demand are reaped here, not left as zombies."""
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


class WaylandSession:
    """weston with Xwayland, and the buses. scale is weston's output scale."""

    def __init__(self, scale=1):
        _adopt_orphans()
        self.scale = scale
        self.token = uuid.uuid4().hex
        self.runtime_dir = tempfile.mkdtemp(prefix="moravint-wayland-")
        self.socket_name = f"wayland-moravint-{self.token[:12]}"
        self.display = None
        self.bus_address = None
        self._log = os.path.join(self.runtime_dir, "weston.log")
        self._compositor = None
        self._processes = []
        self._other_dirs = []

    # -- environments ------------------------------------------------------

    def _base_environment(self):
        env = dict(os.environ)
        # Nothing of the caller's own desktop may leak in.
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                     "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                     "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE",
                     "QT_QPA_PLATFORMTHEME", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "XAUTHORITY",
                     "AT_SPI_BUS_ADDRESS", "WAYLAND_SOCKET",
                     "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                     "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        env.update({TOKEN_VARIABLE: self.token,
                    "XDG_RUNTIME_DIR": self.runtime_dir})
        return env

    def environment(self, **extra):
        """What a program started from the desktop finds: both displays, the
        session type and the bus; no QT_QPA_PLATFORM. An extra value of None
        removes that variable."""
        env = self._base_environment()
        env.update({"WAYLAND_DISPLAY": self.socket_name,
                    "DISPLAY": self.display,
                    "XDG_SESSION_TYPE": "wayland",
                    "DBUS_SESSION_BUS_ADDRESS": self.bus_address})
        for name, value in extra.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    # -- processes ---------------------------------------------------------

    def _spawn(self, argv, env, user=(), **kwargs):
        """user: setpriv's options that run the process as another user."""
        process = subprocess.Popen(
            ["setpriv", "--pdeathsig", "TERM", *user, "--", *argv], env=env,
            start_new_session=True, stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process

    def start(self):
        """The compositor, its Xwayland, the session bus and the
        accessibility bus; the addresses also go into this process's
        environment, so the bus clients made here find them."""
        make_x11_socket_directory()
        width, height = OUTPUT_SIZE
        log_sink = open(os.path.join(self.runtime_dir, "weston.out"), "wb")
        with log_sink:
            self._compositor = self._spawn(
                ["weston", "--backend=headless-backend.so", "--use-pixman",
                 "--xwayland", "--debug", "--no-config",
                 f"--socket={self.socket_name}", f"--log={self._log}",
                 f"--width={width}", f"--height={height}",
                 f"--scale={self.scale}"],
                self._base_environment(), stdout=log_sink,
                stderr=subprocess.STDOUT)
        socket_path = os.path.join(self.runtime_dir, self.socket_name)
        self.display = wait_for(lambda: self._listening_display(socket_path),
                                START_TIMEOUT,
                                "weston's socket and its X display")

        read_end, write_end = os.pipe()
        try:
            self._spawn(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                         f"--print-address={write_end}"],
                        self._base_environment(), pass_fds=(write_end,))
        finally:
            os.close(write_end)
        with os.fdopen(read_end, "rb") as announced:
            self.bus_address = announced.readline().decode().strip()
        if not self.bus_address:
            raise SessionError("the session bus gave no address")
        for name, value in self.environment().items():
            os.environ[name] = value
        self._spawn(["/usr/libexec/at-spi-bus-launcher",
                     "--launch-immediately"], self.environment())
        self._ask_for_accessibility()

    def _listening_display(self, socket_path):
        if self._compositor.poll() is not None:
            raise SessionError(f"weston ended with status "
                               f"{self._compositor.returncode}: "
                               f"{self.compositor_log()[-2000:]}")
        if not os.path.exists(socket_path):
            return None
        found = re.search(r"xserver listening on display (:\d+)",
                          self.compositor_log())
        return found and found.group(1)

    def compositor_log(self):
        try:
            with open(self._log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def _ask_for_accessibility(self):
        """Turns the accessibility of programs on as a screen reader does at
        its start, once the bus launcher answers; Qt asks at start-up."""
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def enabled():
            try:
                bus.call_sync(
                    "org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties", "Set",
                    GLib.Variant("(ssv)", ("org.a11y.Status",
                                           "ScreenReaderEnabled",
                                           GLib.Variant("b", True))),
                    None, Gio.DBusCallFlags.NO_AUTO_START, 500, None)
                reply = bus.call_sync(
                    "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                    "GetAddress", None, GLib.VariantType("(s)"),
                    Gio.DBusCallFlags.NO_AUTO_START, 500, None)
                return bool(reply.unpack()[0])
            except GLib.Error:
                return False

        wait_for(enabled, START_TIMEOUT, "the accessibility bus")

    def start_framing_compositor(self):
        """A second compositor beside weston, one that draws the frames of
        Wayland clients (it offers zxdg_decoration_manager_v1, as KWin
        does): sway, headless, drawing with pixman, without Xwayland. sway
        will not run as root, so it runs as nobody, in a runtime directory
        of nobody's; root reaches its socket all the same. Returns the
        socket's path, which a client takes as its WAYLAND_DISPLAY."""
        home = tempfile.mkdtemp(prefix="moravint-sway-")
        self._other_dirs.append(home)
        with open(os.path.join(home, "config"), "w") as config:
            config.write("xwayland disable\n")
        shutil.chown(home, "nobody", "nogroup")
        env = self._base_environment()
        env.update({"XDG_RUNTIME_DIR": home, "HOME": home,
                    "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                    "WLR_LIBINPUT_NO_DEVICES": "1"})
        with open(os.path.join(self.runtime_dir, "sway.out"), "wb") as out:
            sway = self._spawn(
                ["sway", "-c", os.path.join(home, "config")], env,
                user=("--reuid=nobody", "--regid=nogroup", "--clear-groups"),
                stdout=out, stderr=subprocess.STDOUT)

        def socket():
            if sway.poll() is not None:
                raise SessionError(f"sway ended with status {sway.returncode}")
            found = [name for name in os.listdir(home)
                     if name.startswith("wayland-")
                     and not name.endswith(".lock")]
            return found and os.path.join(home, found[0])
        return wait_for(socket, START_TIMEOUT, "sway's socket")

    def start_program(self, path, output=None, **extra_env):
        """output: where the program's standard error goes."""
        return self._spawn([path], self.environment(**extra_env),
                           stderr=output)

    def view_geometry(self, title):
        """(left, top, width, height) of the compositor's view of the window
        with that title, frame and shadow included, from weston's scene-graph
        debug stream; None unless there is exactly one. The X window's own
        place on Xwayland is no guide: weston does not always move it."""
        dump = subprocess.run(["weston-debug", "scene-graph"],
                              env=self.environment(), capture_output=True,
                              text=True, timeout=10).stdout
        quoted = re.escape(f"top-level window '{title}'")
        views = re.findall(quoted + r".*\n\s*position: \((-?\d+), (-?\d+)\) "
                           r"-> \((-?\d+), (-?\d+)\)", dump)
        if len(views) != 1:
            return None
        left, top, right, bottom = (int(v) for v in views[0])
        return left, top, right - left, bottom - top

    def screenshot(self, path, crop=None):
        """The compositor's whole output through weston-screenshooter (which
        the --debug option permits), cut to crop=(left, top, width, height)
        in output pixels when given."""
        shots = tempfile.mkdtemp(prefix="shot-", dir=self.runtime_dir)
        subprocess.run(["weston-screenshooter"], cwd=shots, check=True,
                       timeout=20, env=self.environment(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        taken = glob.glob(os.path.join(shots, "wayland-screenshot*.png"))
        if len(taken) != 1:
            raise SessionError(f"weston-screenshooter left {taken}")
        geometry = []
        if crop is not None:
            left, top, width, height = (round(v * self.scale) for v in crop)
            geometry = ["-crop", f"{width}x{height}+{left}+{top}", "+repage"]
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        subprocess.run(["convert", taken[0], *geometry, "png:" + str(path)],
                       check=True, timeout=20)
        shutil.rmtree(shots, ignore_errors=True)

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

    @staticmethod
    def _signal(pid, sig):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            pass

    def end(self, process):
        """Politely, and by force after a short grace period."""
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
        """Programs and buses first, then the compositor with the Xwayland
        and helpers it started, which the others still talk to."""
        compositor = self._compositor
        for process in reversed(self._processes):
            if process is not compositor:
                self.end(process)
        spared = set()
        if compositor is not None and compositor.poll() is None:
            # weston's own children end with it.
            spared = {compositor.pid}
            spared.update(int(p) for p in self._children_of(compositor.pid))
        self._end_stragglers(spared)
        if compositor is not None:
            self.end(compositor)
        self._end_stragglers(set())
        time.sleep(0.1)
        _reap_orphans()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        for directory in self._other_dirs:
            shutil.rmtree(directory, ignore_errors=True)

    @staticmethod
    def _children_of(pid):
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                return f.read().split()
        except OSError:
            return []
