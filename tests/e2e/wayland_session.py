"""A private Wayland desktop for one run, set up as GNOME sets up a program's
surroundings: a compositor that draws no frames for Wayland clients (weston,
headless, drawing with pixman), Xwayland beside it for X11 programs, a
session bus with the accessibility bus on it. Everything is torn down
however the run ends.

Parallel-safe: the compositor's socket has a name of its own inside a
private XDG_RUNTIME_DIR, and weston picks a free X display number itself
(it takes the lock files that every X server takes).

The processes, the buses and the end are those of private_session.
"""

import glob
import os
import re
import shutil
import subprocess
import tempfile

from private_session import PrivateSession, SessionError, wait_for

OUTPUT_SIZE = (1024, 768)
START_TIMEOUT = 15


def make_x11_socket_directory():
    """weston puts Xwayland's socket into /tmp/.X11-unix and, unlike an X
    server, does not make the directory; on a machine where no X server has
    run yet it is missing. Made as X servers make it."""
    try:
        os.mkdir("/tmp/.X11-unix", 0o1777)
        os.chmod("/tmp/.X11-unix", 0o1777)  # the umask took the other bits
    except FileExistsError:
        pass


class WaylandSession(PrivateSession):
    """weston with Xwayland, and the buses. scale is weston's output scale."""

    # Nothing of the caller's own desktop may leak in.
    LEAKING_VARIABLES = (
        "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
        "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE",
        "QT_QPA_PLATFORMTHEME", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "XAUTHORITY",
        "AT_SPI_BUS_ADDRESS", "WAYLAND_SOCKET", "XDG_CURRENT_DESKTOP",
        "XDG_SESSION_DESKTOP", "DISPLAY", "WAYLAND_DISPLAY",
        "DBUS_SESSION_BUS_ADDRESS")
    RUNTIME_PREFIX = "moravint-wayland-"

    def __init__(self, scale=1):
        super().__init__()
        self.scale = scale
        self.socket_name = f"wayland-moravint-{self.token[:12]}"
        self.bus_address = None
        self._log = os.path.join(self.runtime_dir, "weston.log")
        self._compositor = None

    def environment(self, **extra):
        """What a program started from the desktop finds: both displays, the
        session type and the bus; no QT_QPA_PLATFORM. An extra value of None
        removes that variable."""
        return self._with_extra(self._base_environment(), {
            "WAYLAND_DISPLAY": self.socket_name, "DISPLAY": self.display,
            "XDG_SESSION_TYPE": "wayland",
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address, **extra})

    def start(self):
        """The compositor, its Xwayland, the session bus and the
        accessibility bus; the addresses also go into this process's
        environment, so the bus clients made here find them."""
        self.start_compositor()
        self.bus_address = self._start_session_bus(self._base_environment())
        if not self.bus_address:
            raise SessionError("the session bus gave no address")
        for name, value in self.environment().items():
            os.environ[name] = value
        self._start_accessibility_bus(screen_reader=True,
                                      timeout=START_TIMEOUT)

    def start_compositor(self, log_sink=None):
        """weston, headless, drawing with pixman, with Xwayland; its output
        goes to log_sink or weston.out in the runtime directory. Returns
        Xwayland's display, which it also keeps as self.display."""
        make_x11_socket_directory()
        width, height = OUTPUT_SIZE
        if log_sink is None:
            log_sink = os.path.join(self.runtime_dir, "weston.out")
        with open(log_sink, "wb") as output:
            self._compositor = self._last = self._spawn(
                ["weston", "--backend=headless-backend.so", "--use-pixman",
                 "--xwayland", "--debug", "--no-config",
                 f"--socket={self.socket_name}", f"--log={self._log}",
                 f"--width={width}", f"--height={height}",
                 f"--scale={self.scale}"],
                self._base_environment(), stdout=output,
                stderr=subprocess.STDOUT)
        socket_path = os.path.join(self.runtime_dir, self.socket_name)
        self.display = wait_for(lambda: self._listening_display(socket_path),
                                START_TIMEOUT,
                                "weston's socket and its X display")
        return self.display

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

    def start_framing_compositor(self):
        """A second compositor beside weston, one that draws the frames of
        Wayland clients (it offers zxdg_decoration_manager_v1, as KWin
        does): sway, headless, drawing with pixman, without Xwayland. sway
        will not run as root, so under root it runs as nobody, in a runtime
        directory of nobody's, and root reaches its socket all the same; an
        ordinary user runs it as themself. Returns the socket's path, which
        a client takes as its WAYLAND_DISPLAY."""
        home = tempfile.mkdtemp(prefix="moravint-sway-")
        self._other_dirs.append(home)
        with open(os.path.join(home, "config"), "w") as config:
            config.write("xwayland disable\n")
        user = ()
        if os.geteuid() == 0:
            shutil.chown(home, "nobody", "nogroup")
            user = ("--reuid=nobody", "--regid=nogroup", "--clear-groups")
        env = self._base_environment()
        env.update({"XDG_RUNTIME_DIR": home, "HOME": home,
                    "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                    "WLR_LIBINPUT_NO_DEVICES": "1"})
        with open(os.path.join(self.runtime_dir, "sway.out"), "wb") as out:
            sway = self._spawn(
                ["sway", "-c", os.path.join(home, "config")], env,
                user=user,
                stdout=out, stderr=subprocess.STDOUT)

        def socket():
            if sway.poll() is not None:
                raise SessionError(f"sway ended with status {sway.returncode}")
            found = [name for name in os.listdir(home)
                     if name.startswith("wayland-")
                     and not name.endswith(".lock")]
            return found and os.path.join(home, found[0])
        return wait_for(socket, START_TIMEOUT, "sway's socket")

    def _scene_graph(self):
        """weston's scene-graph debug stream: one entry a view."""
        return subprocess.run(["weston-debug", "scene-graph"],
                              env=self.environment(), capture_output=True,
                              text=True, timeout=10).stdout

    def shows(self, title):
        """Whether weston holds a view of a window with that title."""
        return f"top-level window '{title}'" in self._scene_graph()

    def view_geometry(self, title):
        """(left, top, width, height) of the compositor's view of the window
        with that title, frame and shadow included; None unless there is
        exactly one. The X window's own place on Xwayland is no guide:
        weston does not always move it."""
        quoted = re.escape(f"top-level window '{title}'")
        views = re.findall(quoted + r".*\n\s*position: \((-?\d+), (-?\d+)\) "
                           r"-> \((-?\d+), (-?\d+)\)", self._scene_graph())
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
