"""A private KDE Plasma-like Wayland desktop for one run: KWin's own Wayland
compositor on a virtual output (kwin_wayland --virtual), which draws the
frames of Wayland clients as on a Plasma desktop and offers a minimize
button on every window that does not ask otherwise; a session bus, on which
KWin takes its scripting interface, and the accessibility bus on it.

What the window manager knows of each window (minimized, active, its
caption) is read, and changed as a user changes it from the frame or the
task bar, through KWin scripts loaded over the session bus: the compositor
is the one judge of what the user sees, not the program.

Parallel-safe: the socket has a name of its own inside a private
XDG_RUNTIME_DIR, and KWin runs without Xwayland.
"""

import json
import os
import shutil
import subprocess

from private_session import PrivateSession, SessionError, wait_for

OUTPUT_SIZE = (1024, 768)
START_TIMEOUT = 20
SCRIPT_TIMEOUT = 5
MARK = "MORAVINT-KWIN "

# Every window KWin manages, with what the test reads of it. KWin 5 calls
# them clients, KWin 6 windows; both are asked.
_LIST_WINDOWS = """
const windows = workspace.windowList ? workspace.windowList()
                                     : workspace.clientList();
const active = workspace.activeWindow !== undefined ? workspace.activeWindow
                                                    : workspace.activeClient;
"""


def _script_printing(body):
    return _LIST_WINDOWS + body


class KWinSession(PrivateSession):
    LEAKING_VARIABLES = (
        "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
        "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE",
        "QT_QPA_PLATFORMTHEME", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "XAUTHORITY",
        "AT_SPI_BUS_ADDRESS", "WAYLAND_SOCKET", "XDG_CURRENT_DESKTOP",
        "XDG_SESSION_DESKTOP", "DISPLAY", "WAYLAND_DISPLAY",
        "DBUS_SESSION_BUS_ADDRESS", "QT_LOGGING_RULES")
    RUNTIME_PREFIX = "moravint-kwin-"

    def __init__(self):
        super().__init__()
        self.socket_name = f"wayland-moravint-{self.token[:12]}"
        self.bus_address = None
        self._log = os.path.join(self.runtime_dir, "kwin.out")
        self._scripts = 0

    def environment(self, **extra):
        """What a program started from a Plasma Wayland session finds."""
        return self._with_extra(self._base_environment(), {
            "WAYLAND_DISPLAY": self.socket_name,
            "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "KDE",
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address, **extra})

    def _kwin_program(self):
        """kwin_wayland carries a file capability (CAP_SYS_RESOURCE, for
        its real-time scheduling) that a container's bounding set may not
        grant, and then the kernel refuses to run the file at all. A copy
        has no capability and runs everywhere; KWin only warns."""
        path = shutil.which("kwin_wayland")
        if path is None:
            raise SessionError("kwin_wayland is not installed "
                               "(scripts/deps/kwin.txt)")
        try:
            os.getxattr(path, "security.capability")
        except OSError:
            return path
        copy = os.path.join(self.runtime_dir, "kwin_wayland")
        shutil.copy(path, copy)
        return copy

    def start(self):
        self.bus_address = self._start_session_bus(self._base_environment())
        if not self.bus_address:
            raise SessionError("the session bus gave no address")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        env = self._base_environment()
        env.update({"DBUS_SESSION_BUS_ADDRESS": self.bus_address,
                    # Scripts report through the scripting log.
                    "QT_LOGGING_RULES": "kwin_scripting.debug=true"})
        width, height = OUTPUT_SIZE
        with open(self._log, "wb") as output:
            self._kwin = self._last = self._spawn(
                [self._kwin_program(), "--virtual", "--no-lockscreen",
                 "--socket", self.socket_name,
                 "--width", str(width), "--height", str(height)],
                env, stdout=output, stderr=subprocess.STDOUT)
        socket = os.path.join(self.runtime_dir, self.socket_name)
        wait_for(lambda: self._alive() and os.path.exists(socket)
                 and self._scripting_answers(), START_TIMEOUT,
                 "KWin's socket and its scripting interface")
        self._start_accessibility_bus(screen_reader=True,
                                      timeout=START_TIMEOUT)

    def _alive(self):
        if self._kwin.poll() is not None:
            raise SessionError(f"kwin_wayland ended with status "
                               f"{self._kwin.returncode}: "
                               f"{self.log()[-2000:]}")
        return True

    def log(self):
        try:
            with open(self._log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def _bus(self):
        from gi.repository import Gio
        return Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def _call(self, path, interface, method, args=None, reply=None):
        from gi.repository import Gio, GLib
        return self._bus().call_sync(
            "org.kde.KWin", path, interface, method, args,
            GLib.VariantType(reply) if reply else None,
            Gio.DBusCallFlags.NO_AUTO_START, SCRIPT_TIMEOUT * 1000, None)

    def _scripting_answers(self):
        from gi.repository import GLib
        try:
            self._call("/Scripting", "org.freedesktop.DBus.Peer", "Ping")
            return True
        except GLib.Error:
            return False

    def run_script(self, source):
        """Runs a KWin script and returns what it printed, one JSON value a
        print(MARK + JSON.stringify(...)) call."""
        from gi.repository import GLib
        self._scripts += 1
        name = f"moravint{self._scripts}"
        path = os.path.join(self.runtime_dir, name + ".js")
        with open(path, "w") as script:
            script.write(source + f'\nprint("{MARK}end {name}");\n')
        before = len(self.log())
        number = self._call("/Scripting", "org.kde.kwin.Scripting",
                            "loadScript", GLib.Variant("(ss)", (path, name)),
                            "(i)").unpack()[0]
        if number < 0:
            raise SessionError(f"KWin refused the script {path}")
        # KWin 5 puts a loaded script at /<number>, KWin 6 at
        # /Scripting/Script<number>.
        for object_path in (f"/Scripting/Script{number}", f"/{number}"):
            try:
                self._call(object_path, "org.kde.kwin.Script", "run")
                break
            except GLib.Error:
                continue
        else:
            raise SessionError(f"KWin loaded the script {path} as {number} "
                               "but offers no way to run it")
        end = f"{MARK}end {name}"
        wait_for(lambda: self._alive() and end in self.log()[before:],
                 SCRIPT_TIMEOUT, f"KWin to run the script {name}")
        self._call("/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                   GLib.Variant("(s)", (name,)), "(b)")
        printed = []
        for line in self.log()[before:].splitlines():
            _, mark, value = line.partition(MARK)
            if mark and not value.startswith("end "):
                printed.append(json.loads(value))
        return printed

    def windows(self, pid):
        """What KWin holds of the windows of the process pid, in stacking
        order from the bottom: caption, minimized, minimizable, active."""
        return self.run_script(_script_printing(f"""
for (const w of windows) {{
  if (w.pid !== {int(pid)}) continue;
  print("{MARK}" + JSON.stringify({{
      caption: w.caption, minimized: w.minimized,
      minimizable: w.minimizable, active: w === active}}));
}}"""))

    def minimize(self, pid, caption):
        """Minimizes the window as the minimize button of its frame does."""
        self._for_window(pid, caption, "w.minimized = true;")

    def activate(self, pid, caption):
        """Activates the window as a click on it or its task bar entry
        does."""
        self._for_window(pid, caption, """
if (workspace.activeWindow !== undefined) workspace.activeWindow = w;
else workspace.activeClient = w;""")

    def _for_window(self, pid, caption, action):
        found = self.run_script(_script_printing(f"""
for (const w of windows) {{
  if (w.pid !== {int(pid)} || w.caption !== {json.dumps(caption)}) continue;
  {action}
  print("{MARK}true");
}}"""))
        if not found:
            raise SessionError(f"KWin holds no window '{caption}'")

    def close_window(self, pid, caption):
        """Closes the window as the close button of its frame does."""
        self._for_window(pid, caption, "w.closeWindow();")
