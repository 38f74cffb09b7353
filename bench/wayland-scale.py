#!/usr/bin/python3
"""How the calculator looks on scaled Wayland desktops, through Xwayland and
through Qt's own Wayland plugin, side by side.

    bench/wayland-scale.py PROGRAM [PICTURES]      (FRACTIONAL=1.5)

Four desktops run at once, on one session bus and one accessibility bus:
weston (headless, with Xwayland) at scale 1 and at scale 2, which draws no
frames for Wayland clients, as GNOME's compositor; sway (headless, run as
nobody, with Xwayland) at the output scale FRACTIONAL, which offers
wp_fractional_scale_manager_v1 to clients that bind it; and an X server
(Xvfb), where Qt draws the reference picture of each scale itself
(QT_SCALE_FACTOR). The program is started on each:

- weston at scale 2: as the desktop starts it (which takes Xwayland there)
  and with QT_QPA_PLATFORM=wayland (Qt's own plugin and frame);
- sway at FRACTIONAL: as the desktop starts it (which stays on Wayland
  there, in sway's frame) and with QT_QPA_PLATFORM=xcb (Xwayland);
- weston at scale 1: both ways again, with 7 / 0 = pressed over the
  accessibility bus, for pictures of the frame and of the notice.

For each window it reports what Qt drew it at (the Wayland surface's buffer
scale, or the preferred fractional scale, from the client's WAYLAND_DEBUG
log; an X11 window is drawn at 1 and the compositor enlarges it), and how
far its client area is from Qt's own drawing at that scale on X11: the mean
absolute difference of luma (0..255) and the share of pixels visibly off
(by more than VISIBLE), each tile of the picture at its best alignment
within a couple of device pixels. A window drawn at the scale itself comes
out at or near 0; an enlarged one is soft (weston filters bilinearly) or
jagged (sway's pixman output takes the nearest pixel at fractional scales)
and comes out above.

It also reports where the accessibility bus says the window is, against
where the compositor shows its client area (logical pixels; sway says
where, on weston the readout in the screenshot shows it): screen readers
and magnifiers aim by the former.

Pictures go to PICTURES, default wayland-scale/ next to the program: the
screenshots, each path's frame and notice on weston at scale 1 (weston-*-
frame.png, weston-*-notice.png), part of each client area (*-detail.png),
and the same two buttons through Xwayland, natively and as Qt draws them
on X11, enlarged side by side (compare-scale2.png, compare-fractional.png).
Reports only; passes no verdict.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

from accessibility_tree import Timeout  # noqa: E402
from calculator_window import (ACCESSIBLE_NAMES, CLIENT_SIZE,  # noqa: E402
                               NOTICE_TITLE, WINDOW_TITLE)
from private_session import SessionError, wait_for  # noqa: E402
from wayland_session import (START_TIMEOUT, WaylandSession,  # noqa: E402
                             make_x11_socket_directory)
from x_window import XDesktop  # noqa: E402

SHOW_TIMEOUT = 20
SETTLE = 1.0  # seconds from the window's appearance to its screenshot
VISIBLE = 32  # a difference of luma that the eye sees at once
SLACK = 2  # device pixels by which the placing by the readout may be off
TILE = 64  # device pixels; each tile is aligned with the reference alone
DETAIL = (0, 0, 215, 100)  # logical client region kept of each window
COMPARED = (3, 35, 67, 40)  # logical client region put side by side
DIVISION_BY_ZERO = ("7", "/", "0", "=")

LET_ROOT_IN = """import sys
from Xlib import X, display
x = display.Display(sys.argv[1])
x.change_hosts(X.HostInsert, X.FamilyServerInterpreted, b"localuser\\0root")
x.sync()
"""


class Clean(WaylandSession):
    """A weston desktop whose programs get nothing of Qt's settings from
    the caller."""

    RUNTIME_PREFIX = "wayland-scale-"

    def _base_environment(self):
        env = super()._base_environment()
        for name in [name for name in env if name.startswith("QT_")]:
            del env[name]
        env["LC_ALL"] = "C.UTF-8"
        env["LANGUAGE"] = ""
        return env


class Desktops(Clean):
    """weston at scale 2 with the buses (this object), weston at scale 1
    beside it (self.plain), sway at a fractional scale and Xvfb."""

    def __init__(self, fractional):
        super().__init__(scale=2)
        self.fractional = fractional
        self.plain = Clean(scale=1)

    def start(self):
        super().start()
        self.plain.bus_address = self.bus_address
        self.plain.start_compositor()
        # Room for the window at scale 2 where the program places it.
        self.x11_display = ":" + self._spawn_announcing(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "2048x1536x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            "Xvfb to pick a display", self._base_environment())
        self.start_sway()

    def close(self):
        try:
            self.plain.close()
        finally:
            super().close()

    def start_sway(self):
        """sway at the fractional scale, with Xwayland started at once. sway
        refuses root, so under root it runs as nobody, in a runtime
        directory of nobody's; an ordinary user runs it as themself. Keeps
        its socket, its IPC socket and Xwayland's display."""
        make_x11_socket_directory()
        # sway draws its output into POSIX shared memory; run as nobody
        # without a /dev/shm that nobody may write to, it shows windows but
        # draws nothing, and grim gets no picture.
        as_root = os.geteuid() == 0
        if as_root and not os.stat("/dev/shm").st_mode & 0o002:
            raise SessionError("/dev/shm is not writable for everyone, so "
                               "sway, run as nobody, can't draw (in a "
                               "chroot, mount a tmpfs there, mode 1777)")
        home = tempfile.mkdtemp(prefix="wayland-scale-sway-")
        self._other_dirs.append(home)
        with open(os.path.join(home, "config"), "w") as config:
            config.write(f"xwayland force\noutput * scale {self.fractional}\n")
        user = ()
        if as_root:
            shutil.chown(home, "nobody", "nogroup")
            user = ("--reuid=nobody", "--regid=nogroup", "--clear-groups")
        env = self._base_environment()
        env.update({"XDG_RUNTIME_DIR": home, "HOME": home,
                    "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                    "WLR_LIBINPUT_NO_DEVICES": "1"})
        log = os.path.join(self.runtime_dir, "sway.out")
        with open(log, "wb") as out:
            sway = self._spawn(
                ["sway", "-V", "-c", os.path.join(home, "config")], env,
                user=user,
                stdout=out, stderr=subprocess.STDOUT)

        def started():
            if sway.poll() is not None:
                raise SessionError(f"sway ended with status {sway.returncode}")
            names = os.listdir(home)
            sockets = [n for n in names if n.startswith("wayland-")
                       and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            with open(log, errors="replace") as text:
                display = re.search(r"Xwayland .*on display (:\d+)|"
                                    r"Starting Xwayland on (:\d+)|"
                                    r"xserver listening on display (:\d+)",
                                    text.read())
            if not (sockets and ipc and display):
                return None
            return (os.path.join(home, sockets[0]), os.path.join(home, ipc[0]),
                    next(d for d in display.groups() if d))
        self.sway_socket, self.sway_ipc, self.sway_display = wait_for(
            started, START_TIMEOUT, "sway's sockets and its Xwayland")
        # sway's Xwayland lets in its own user alone; run as nobody, nobody
        # lets root in.
        if not as_root:
            return
        subprocess.run(
            ["setpriv", "--reuid=nobody", "--regid=nogroup",
             "--clear-groups", "--", "/usr/bin/python3", "-c", LET_ROOT_IN,
             self.sway_display], env=env, check=True, timeout=20)

    def sway_env(self, **extra):
        return self.environment(WAYLAND_DISPLAY=self.sway_socket,
                                DISPLAY=self.sway_display, **extra)

    def x11_env(self, **extra):
        return self.environment(WAYLAND_DISPLAY=None, XDG_SESSION_TYPE="x11",
                                DISPLAY=self.x11_display, **extra)

    def sway_view(self, title):
        """sway's view of the window: (shell, client area in logical
        pixels) or None."""
        import json
        tree = json.loads(subprocess.run(
            ["swaymsg", "-s", self.sway_ipc, "-t", "get_tree", "-r"],
            capture_output=True, text=True, timeout=10, check=True).stdout)
        pending = [tree]
        while pending:
            node = pending.pop()
            if node.get("name") == title and node.get("shell"):
                rect, inner = node["rect"], node["window_rect"]
                return node["shell"], (rect["x"] + inner["x"],
                                       rect["y"] + inner["y"],
                                       inner["width"], inner["height"])
            pending.extend(node.get("nodes", []))
            pending.extend(node.get("floating_nodes", []))
        return None

    def sway_screenshot(self, path):
        subprocess.run(["grim", str(path)], check=True, timeout=20,
                       env=self.sway_env())


# -- pictures --------------------------------------------------------------

class Picture:
    """An RGB picture read through ImageMagick."""

    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", str(path)],
                              capture_output=True, text=True, check=True,
                              timeout=20).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", str(path), "-depth", "8",
                                   "rgb:-"], capture_output=True, check=True,
                                  timeout=20).stdout
        self.path = path

    def brightness(self, left, top, width, height):
        """Rows of luma (0..255) of a region."""
        rows = []
        for y in range(top, top + height):
            start = (y * self.width + left) * 3
            row = self.rgb[start:start + width * 3]
            rows.append([(299 * row[i] + 587 * row[i + 1] + 114 * row[i + 2])
                         // 1000 for i in range(0, len(row), 3)])
        return rows

    def readout_corner(self):
        """Top-left device pixel of the readout's background: the first row
        with a long run of its colour (the frame's icon is small)."""
        for y in range(self.height):
            start = y * self.width * 3
            hits = [x for x in range(self.width)
                    if self._is_readout(start + 3 * x)]
            if len(hits) > 100:
                return hits[0], y
        return None

    def _is_readout(self, at):
        """Near the readout's background, (0, 192, 192), after scaling."""
        r, g, b = self.rgb[at], self.rgb[at + 1], self.rgb[at + 2]
        return r < 60 and g > 150 and b > 150 and abs(g - b) < 30


def crop(source, region, path):
    left, top, width, height = region
    subprocess.run(["convert", str(source), "-crop",
                    f"{width}x{height}+{left}+{top}", "+repage",
                    "png:" + str(path)], check=True, timeout=20)


def client_region(picture, scale, readout_offset):
    """The client area in device pixels, placed by the readout."""
    corner = picture.readout_corner()
    if corner is None:
        raise SessionError(f"no readout in {picture.path}")
    return (corner[0] - round(readout_offset[0] * scale),
            corner[1] - round(readout_offset[1] * scale),
            round(CLIENT_SIZE[0] * scale), round(CLIENT_SIZE[1] * scale))


def inner(region, margin):
    left, top, width, height = region
    return (left + margin, top + margin, width - 2 * margin,
            height - 2 * margin)


def difference(rows, reference):
    """How far a picture is from the reference, both rows of luma of the
    same region: (mean absolute difference, share of pixels off by more
    than VISIBLE). Each TILE x TILE tile is compared at its own best shift
    of up to SLACK pixels either way, so that a compositor's rounding of
    the window's size by a pixel, which moves what lies beyond it, does
    not count; blur and jags inside a tile do."""
    height = min(len(rows), len(reference)) - 2 * SLACK
    width = min(len(rows[0]), len(reference[0])) - 2 * SLACK
    total = visible = 0
    for top in range(SLACK, SLACK + height, TILE):
        bottom = min(top + TILE, SLACK + height)
        for left in range(SLACK, SLACK + width, TILE):
            right = min(left + TILE, SLACK + width)
            best = None
            for dy in range(-SLACK, SLACK + 1):
                for dx in range(-SLACK, SLACK + 1):
                    steps = [abs(a - b) for y in range(top, bottom)
                             for a, b in zip(
                                 rows[y + dy][left + dx:right + dx],
                                 reference[y][left:right])]
                    if best is None or sum(steps) < best[0]:
                        best = (sum(steps),
                                sum(1 for step in steps if step > VISIBLE))
            total += best[0]
            visible += best[1]
    count = width * height
    return total / count, visible / count


def drawn_at(wire_log):
    """What Qt drew the window at, from the client's Wayland messages."""
    try:
        with open(wire_log, errors="replace") as log:
            text = log.read()
    except FileNotFoundError:
        return "1 (X11)"
    fractional = re.findall(r"wp_fractional_scale_v1[@#]\d+\."
                            r"preferred_scale\((\d+)\)", text)
    if fractional:
        return f"{int(fractional[-1]) / 120:g} (fractional)"
    scales = re.findall(r"wl_surface[@#]\d+\.set_buffer_scale\((\d+)\)", text)
    return scales[-1] if scales else "1"


def platform_plugin(pid):
    """The Qt platform plugin that the process loaded: "xcb" or
    "wayland"."""
    with open(f"/proc/{pid}/maps") as maps:
        text = maps.read()
    if "/platforms/libqxcb.so" in text:
        return "xcb"
    if "/platforms/libqwayland" in text:
        return "wayland"
    return "?"


# -- runs ------------------------------------------------------------------

class Bench:
    def __init__(self, program, pictures, desktops):
        self.program = program
        self.pictures = pictures
        self.desktops = desktops
        from accessibility_tree import Accessibility
        self.a11y = Accessibility()
        self.rows = []
        self.places = []
        self.client_areas = {}

    def launch(self, env, wire_log=None):
        """Starts the program; its Wayland messages go to wire_log when
        given. Returns the process and its application on the bus."""
        if wire_log:
            env = dict(env, WAYLAND_DEBUG="client")
        with open(wire_log or os.devnull, "wb") as output:
            process = self.desktops._spawn([self.program], env=env,
                                           stdout=subprocess.DEVNULL,
                                           stderr=output)

        def window():
            app = self.a11y.application(process.pid)
            return app and self.a11y.top_level(app, WINDOW_TITLE) and app
        try:
            app = self.a11y.wait_until(window, SHOW_TIMEOUT, "the window")
        except Timeout:
            if process.poll() is not None:
                raise SessionError(f"the program ended with status "
                                   f"{process.returncode}") from None
            raise
        return process, app

    def stop(self, process):
        self.desktops.end(process)
        self.desktops._processes.remove(process)

    def accessible_origin(self, app, title=WINDOW_TITLE):
        extents = self.a11y.top_level(app, title).queryComponent() \
            .getExtents(self.a11y.pyatspi.DESKTOP_COORDS)
        return extents.x, extents.y

    def reference(self, scale, name):
        """Qt's own drawing at this scale on X11: the client area."""
        env = self.desktops.x11_env()
        if scale != 1:
            env["QT_SCALE_FACTOR"] = f"{scale:g}"
        process, _ = self.launch(env)
        try:
            x = XDesktop(self.desktops.x11_display)
            try:
                window = wait_for(lambda: x.viewable(WINDOW_TITLE),
                                  SHOW_TIMEOUT, "the X window")[0]
                time.sleep(SETTLE)
                path = self.pictures / name
                subprocess.run(["import", "-display",
                                self.desktops.x11_display, "-window",
                                hex(window.id), "png:" + str(path)],
                               check=True, timeout=20,
                               stdout=subprocess.DEVNULL)
            finally:
                x.close()
        finally:
            self.stop(process)
        picture = Picture(path)
        region = (0, 0, picture.width, picture.height)
        self.reference_rows = self.client_rows(picture, region, scale)
        self.measure(f"X11, QT_SCALE_FACTOR={scale:g} (reference)", scale,
                     picture, region, f"{scale:g} (X11)")
        return picture, region

    @staticmethod
    def client_rows(picture, region, scale):
        margin = max(2, round(2 * scale))  # off the frame's border
        return picture.brightness(*inner(region, margin))

    def measure(self, label, scale, picture, region, drawn, place=None):
        mean, visible = difference(self.client_rows(picture, region, scale),
                                   self.reference_rows)
        self.rows.append((label, drawn, f"{mean:.1f}",
                          f"{100 * visible:.1f} %"))
        if place:
            self.places.append((label, *place))

    def detail(self, picture, region, scale, name):
        """Keeps DETAIL of the client area, and where it is for
        side_by_side."""
        self.client_areas[name] = (picture.path, region, scale)
        left, top, width, height = DETAIL
        crop(picture.path, (region[0] + round(left * scale),
                            region[1] + round(top * scale),
                            round(width * scale), round(height * scale)),
             self.pictures / name)

    def side_by_side(self, name, *details):
        """COMPARED of the named windows, next to each other and enlarged
        twice, each device pixel into 2 x 2, for the eye to tell soft from
        sharp."""
        parts = []
        for detail in details:
            path, region, scale = self.client_areas[detail]
            left, top, width, height = COMPARED
            parts += ["(", str(path), "-crop",
                      f"{round(width * scale)}x{round(height * scale)}"
                      f"+{region[0] + round(left * scale)}"
                      f"+{region[1] + round(top * scale)}",
                      "+repage", "-bordercolor", "white", "-border", "6", ")"]
        subprocess.run(["convert", *parts, "+append", "-filter", "point",
                        "-resize", "200%", "png:" + str(self.pictures / name)],
                       check=True, timeout=20)

    def weston_window(self, session, env, name, wire_log=None):
        """The program on one weston: its process, app, whole screenshot
        and the compositor's view of the window."""
        process, app = self.launch(env, wire_log)
        view = self.a11y.wait_until(
            lambda: session.view_geometry(WINDOW_TITLE), SHOW_TIMEOUT,
            "weston's view of the window")
        time.sleep(SETTLE)
        path = self.pictures / name
        session.screenshot(path)
        return process, app, path, view

    def on_weston_2(self, readout_offset):
        desktops = self.desktops
        picture, region = self.reference(2, "x11-scale2-reference.png")
        self.detail(picture, region, 2, "x11-scale2-detail.png")
        for label, extra, tag in (
                ("weston x2, as the desktop starts it", {}, "desktop"),
                ("weston x2, QT_QPA_PLATFORM=wayland",
                 {"QT_QPA_PLATFORM": "wayland"}, "wayland")):
            wire = desktops.runtime_dir + f"/wire-{tag}.txt"
            process, app, path, _ = self.weston_window(
                desktops, desktops.environment(**extra),
                f"weston-scale2-{tag}.png", wire)
            try:
                on_x = platform_plugin(process.pid) == "xcb"
                shot = Picture(path)
                client = client_region(shot, 2, readout_offset)
                origin = self.accessible_origin(app)
                self.measure(label + (" (Xwayland)" if on_x else
                                      " (Wayland)"), 2, shot, client,
                             "1 (X11)" if on_x else drawn_at(wire),
                             (origin, (client[0] / 2, client[1] / 2)))
                self.detail(shot, client, 2, f"weston-scale2-{tag}-detail.png")
            finally:
                self.stop(process)

    def on_sway(self, readout_offset):
        desktops = self.desktops
        scale = desktops.fractional
        picture, region = self.reference(scale, "x11-fractional-reference.png")
        self.detail(picture, region, scale, "x11-fractional-detail.png")
        for label, extra, tag in (
                (f"sway x{scale:g}, as the desktop starts it", {}, "desktop"),
                (f"sway x{scale:g}, QT_QPA_PLATFORM=xcb",
                 {"QT_QPA_PLATFORM": "xcb"}, "xcb")):
            wire = desktops.runtime_dir + f"/wire-sway-{tag}.txt"
            process, app = self.launch(desktops.sway_env(**extra), wire)
            try:
                self.a11y.wait_until(
                    lambda: desktops.sway_view(WINDOW_TITLE), SHOW_TIMEOUT,
                    "sway's view of the window")
                time.sleep(SETTLE)  # sway may still move a new window
                path = self.pictures / f"sway-fractional-{tag}.png"
                desktops.sway_screenshot(path)
                shell, client = desktops.sway_view(WINDOW_TITLE)
                shot = Picture(path)
                device = tuple(round(v * scale) for v in client)
                found = client_region(shot, scale, readout_offset)
                origin = self.accessible_origin(app)
                drawn = ("1 (X11)" if shell == "xwayland"
                         else drawn_at(wire))
                self.measure(f"{label} ({shell})", scale, shot, found,
                             drawn, (origin, client[:2]))
                if abs(found[0] - device[0]) > 2 or \
                        abs(found[1] - device[1]) > 2:
                    print(f"note: {tag}: sway puts the client area at "
                          f"{device[:2]}, the readout places it at "
                          f"{found[:2]}", file=sys.stderr)
                self.detail(shot, found, scale,
                            f"sway-fractional-{tag}-detail.png")
            finally:
                self.stop(process)

    def frames_and_notices(self):
        """weston at scale 1: each path's frame and notice."""
        plain = self.desktops.plain
        for extra, tag in (({}, "desktop"),
                           ({"QT_QPA_PLATFORM": "wayland"}, "wayland")):
            process, app, path, view = self.weston_window(
                plain, plain.environment(**extra), f"weston-{tag}-all.png")
            try:
                crop(path, view, self.pictures / f"weston-{tag}-frame.png")
                window = self.a11y.top_level(app, WINDOW_TITLE)
                buttons = {b.name: b for b in self.a11y.buttons(window)}
                for caption in DIVISION_BY_ZERO:
                    action = buttons[ACCESSIBLE_NAMES[caption]].queryAction()
                    names = [action.getName(i)
                             for i in range(action.nActions)]
                    action.doAction(names.index("Press"))
                    time.sleep(0.2)
                notice = self.a11y.wait_until(
                    lambda: plain.view_geometry(NOTICE_TITLE), SHOW_TIMEOUT,
                    "weston's view of the notice")
                time.sleep(SETTLE)
                plain.screenshot(self.pictures / f"weston-{tag}-notice.png",
                                 crop=notice)
            finally:
                self.stop(process)

    def run(self):
        reference, _ = self.reference(1, "x11-scale1-reference.png")
        self.rows.clear()
        readout_offset = reference.readout_corner()
        self.on_weston_2(readout_offset)
        self.on_sway(readout_offset)
        # Through Xwayland | native | Qt's drawing on X11, at each scale.
        self.side_by_side("compare-scale2.png",
                          "weston-scale2-desktop-detail.png",
                          "weston-scale2-wayland-detail.png",
                          "x11-scale2-detail.png")
        self.side_by_side("compare-fractional.png",
                          "sway-fractional-xcb-detail.png",
                          "sway-fractional-desktop-detail.png",
                          "x11-fractional-detail.png")
        self.frames_and_notices()

    def report(self):
        print("-- the client area against Qt's own drawing at that scale on "
              "X11 (mean absolute luma difference, 0..255; share of pixels "
              f"off by more than {VISIBLE})")
        print(f"{'window':58} {'drawn at':>17} {'diff':>5} "
              f"{'visibly off':>11}")
        for label, drawn, mean, visible in self.rows:
            print(f"{label:58} {drawn:>17} {mean:>5} {visible:>11}")
        print("-- where the accessibility bus puts the window, against where "
              "the compositor shows its client area (logical pixels)")
        for label, told, shown in self.places:
            print(f"{label:58} told {told}, shown at "
                  f"({shown[0]:g}, {shown[1]:g})")
        print(f"-- pictures in {self.pictures}")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    pictures = Path(argv[2] if len(argv) == 3 else
                    os.path.join(os.path.dirname(program), "wayland-scale"))
    pictures.mkdir(parents=True, exist_ok=True)
    desktops = Desktops(float(os.environ.get("FRACTIONAL", "1.5")))
    try:
        desktops.start()
        bench = Bench(program, pictures.resolve(), desktops)
        bench.run()
    except (SessionError, Timeout) as error:
        sys.exit(f"wayland-scale: {error}")
    finally:
        desktops.close()
    bench.report()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
