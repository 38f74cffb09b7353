#!/usr/bin/python3
"""Memory of the calculator on a Wayland desktop against X11, side by side.

    bench/session-memory.py PROGRAM        (RUNS=9)

Three desktops run at once: an X server (Xvfb); a Wayland compositor that
draws no frames for Wayland clients (weston, headless, with Xwayland: the
set-up that GNOME gives a program); and one that draws them, as KDE's does
(sway, headless). The program is started in turn, run after run: on X11
(DISPLAY alone); on weston as the desktop starts it (WAYLAND_DISPLAY,
DISPLAY, XDG_SESSION_TYPE=wayland, no QT_QPA_PLATFORM); there with
QT_QPA_PLATFORM=wayland, Qt's own Wayland plugin and frame, which the user
may still choose; and on sway. Each run is measured once its window is on
the screen and drawn: the window is mapped (X11) or the compositor shows it
(Wayland), and the resident size has stopped growing. Prints the medians of the peak (VmHWM) and resident
(VmRSS) sizes and each one's ratio to X11. Reports only; passes no verdict.
"""

import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TITLE = "Moravint Calculator"
MAP_TIMEOUT = 20
STEADY_SAMPLES = 5  # equal VmHWM readings in a row, SAMPLE_GAP apart
SAMPLE_GAP = 0.05


def wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() >= deadline:
            sys.exit(f"session-memory: timed out waiting for {what}")
        time.sleep(0.02)


class Desktops:
    """Xvfb, weston with Xwayland, sway and one session bus, in a private
    runtime directory; all ended on close."""

    def __init__(self):
        self.runtime_dir = tempfile.mkdtemp(prefix="session-memory-")
        self.socket = "wayland-session-memory"
        self._processes = []
        self.base = {k: v for k, v in os.environ.items()
                     if not k.startswith("QT_") and k not in (
                         "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                         "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
                         "XAUTHORITY")}
        self.base.update({"XDG_RUNTIME_DIR": self.runtime_dir,
                          "LC_ALL": "C.UTF-8"})

    def _spawn(self, argv, **kwargs):
        # Each server ends with this script, even if it is killed outright.
        process = subprocess.Popen(["setpriv", "--pdeathsig", "TERM", "--",
                                    *argv], env=self.base,
                                   start_new_session=True,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process

    def _announced(self, argv):
        """Starts a server that writes one line to the descriptor {fd}."""
        read_end, write_end = os.pipe()
        self._spawn([a.format(fd=write_end) for a in argv],
                    pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as line:
            return line.readline().strip()

    def start(self):
        self.base["DBUS_SESSION_BUS_ADDRESS"] = self._announced(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog",
             "--print-address={fd}"])
        self.x11_display = ":" + self._announced(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"])
        # weston puts Xwayland's socket there and, unlike an X server, does
        # not make the directory; Xvfb above has made it.
        log = os.path.join(self.runtime_dir, "weston.log")
        self._spawn(["weston", "--backend=headless-backend.so",
                     "--use-pixman", "--xwayland", "--debug", "--no-config",
                     f"--socket={self.socket}", f"--log={log}",
                     "--width=1024", "--height=768"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def xwayland_display():
            if not os.path.exists(os.path.join(self.runtime_dir,
                                               self.socket)):
                return None
            with open(log, errors="replace") as text:
                found = re.search(r"xserver listening on display (:\d+)",
                                  text.read())
            return found and found.group(1)
        self.xwayland_display = wait_for(xwayland_display, MAP_TIMEOUT,
                                         "weston and its Xwayland")

        self.sway_socket = self._start_sway()

    def _start_sway(self):
        """sway, headless: a compositor that draws the frames of Wayland
        clients, as KDE's does. It will not run as root, so it runs as
        nobody, in a directory of nobody's; root reaches its socket."""
        home = os.path.join(self.runtime_dir, "sway")
        os.mkdir(home, 0o700)
        with open(os.path.join(home, "config"), "w") as config:
            config.write("xwayland disable\n")
        shutil.chown(home, "nobody", "nogroup")
        os.chmod(self.runtime_dir, 0o711)  # nobody passes through to it
        env = {**self.base, "XDG_RUNTIME_DIR": home, "HOME": home,
               "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
               "WLR_LIBINPUT_NO_DEVICES": "1"}
        self._processes.append(subprocess.Popen(
            ["setpriv", "--pdeathsig", "TERM", "--reuid=nobody",
             "--regid=nogroup", "--clear-groups", "--", "sway", "-c",
             os.path.join(home, "config")], env=env, start_new_session=True,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))

        def socket():
            found = [n for n in os.listdir(home)
                     if n.startswith("wayland-") and not n.endswith(".lock")]
            return found and os.path.join(home, found[0])
        return wait_for(socket, MAP_TIMEOUT, "sway's socket")

    def x11(self):
        return {**self.base, "DISPLAY": self.x11_display}

    def wayland(self, **extra):
        return {**self.base, "WAYLAND_DISPLAY": self.socket,
                "DISPLAY": self.xwayland_display,
                "XDG_SESSION_TYPE": "wayland", **extra}

    def sway(self):
        return {**self.base, "WAYLAND_DISPLAY": self.sway_socket,
                "XDG_SESSION_TYPE": "wayland"}

    def close(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)


def x_window_mapped(display_name):
    """A viewable window with the title anywhere in the X tree (a window
    manager puts it into a frame)."""
    from Xlib import X, display as xdisplay
    connection = xdisplay.Display(display_name)
    net_wm_name = connection.intern_atom("_NET_WM_NAME")
    utf8 = connection.intern_atom("UTF8_STRING")

    def mapped():
        pending = [connection.screen().root]
        while pending:
            window = pending.pop()
            try:
                prop = window.get_full_property(net_wm_name, utf8)
                if (prop is not None and prop.value.decode() == TITLE
                        and window.get_attributes().map_state
                        == X.IsViewable):
                    return True
                pending.extend(window.query_tree().children)
            except Exception:  # the window went away while we looked
                continue
        return False
    try:
        return mapped()
    finally:
        connection.close()


def compositor_shows(env):
    """weston's scene graph holds a view of the window."""
    dump = subprocess.run(["weston-debug", "scene-graph"], env=env,
                          capture_output=True, text=True, timeout=10).stdout
    return f"top-level window '{TITLE}'" in dump


def sway_shows(env):
    """sway lists the window among its views."""
    ipc = [os.path.join(os.path.dirname(env["WAYLAND_DISPLAY"]), n)
           for n in os.listdir(os.path.dirname(env["WAYLAND_DISPLAY"]))
           if n.startswith("sway-ipc.")]
    if not ipc:
        return False
    tree = subprocess.run(["swaymsg", "-s", ipc[0], "-t", "get_tree"],
                          capture_output=True, text=True, timeout=10).stdout
    return f'"name": "{TITLE}"' in tree


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


def measure(program, env, shown):
    """(VmHWM, VmRSS) in KiB once the window is shown and drawn."""
    process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        wait_for(shown, MAP_TIMEOUT, "the window")
        readings = []
        while (len(readings) < STEADY_SAMPLES
               or len(set(readings[-STEADY_SAMPLES:])) != 1):
            readings.append(status_kib(process.pid, "VmHWM"))
            time.sleep(SAMPLE_GAP)
        return readings[-1], status_kib(process.pid, "VmRSS")
    finally:
        process.terminate()
        process.wait(timeout=10)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    runs = int(os.environ.get("RUNS", "9"))
    desktops = Desktops()
    try:
        desktops.start()
        x11, wayland = desktops.x11(), desktops.wayland()
        forced = desktops.wayland(QT_QPA_PLATFORM="wayland")
        sway = desktops.sway()
        sessions = [
            ("X11 (Xvfb)", x11,
             lambda: x_window_mapped(x11["DISPLAY"])),
            ("Wayland desktop (weston)", wayland,
             lambda: compositor_shows(wayland)),
            ("  same, QT_QPA_PLATFORM=wayland", forced,
             lambda: compositor_shows(forced)),
            ("Wayland desktop drawing frames (sway)", sway,
             lambda: sway_shows(sway)),
        ]
        figures = {name: [] for name, _, _ in sessions}
        for _ in range(runs):  # alternating, so drift hits all alike
            for name, env, shown in sessions:
                figures[name].append(measure(program, env, shown))
    finally:
        desktops.close()

    def median(name, index):
        return statistics.median(f[index] for f in figures[name]) / 1024

    base_hwm, base_rss = median("X11 (Xvfb)", 0), median("X11 (Xvfb)", 1)
    print(f"-- memory once the window is shown, median of {runs} "
          "alternating runs")
    print(f"{'session':40} {'VmHWM MiB':>10} {'ratio':>6} "
          f"{'VmRSS MiB':>10} {'ratio':>6}")
    for name, _, _ in sessions:
        hwm, rss = median(name, 0), median(name, 1)
        print(f"{name:40} {hwm:10.1f} {hwm / base_hwm:6.2f} "
              f"{rss:10.1f} {rss / base_rss:6.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
