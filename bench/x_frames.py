"""What the benchmarks see of a program from outside, as an X client: its
top-level window appearing, every drawing on the screen and in the window
(the DAMAGE extension),
clicks sent through XTEST, and the program's own answer to _NET_WM_PING as
the sign that it has handled everything sent before.

The desktop itself (Xvfb, the session and accessibility buses, starting and
ending programs) is the end-to-end test's DesktopSession, shared from
tests/e2e.
"""

import contextlib
import select
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.ext import damage  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402

from desktop_session import DesktopSession  # noqa: E402
from process_memory import peak_resident_mib  # noqa: E402

# The desktop is handed on to the benches from here.
__all__ = ["DesktopSession", "XWatch", "median", "overlaps", "watched_desktop"]


@contextlib.contextmanager
def watched_desktop(window_damage=False):
    """A started DesktopSession and an XWatch on its display, both ended
    however the bench ends. window_damage: see XWatch."""
    session = DesktopSession()
    watch = None
    try:
        session.start()
        watch = XWatch(session.display, window_damage)
        yield session, watch
    finally:
        if watch is not None:
            watch.close()
        session.close()


def median(values):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return ordered[middle]
    return (ordered[middle - 1] + ordered[middle]) / 2


def overlaps(area, rect):
    """Whether an X rectangle (x, y, width, height) meets rect, (left, top,
    right, bottom); everything meets a rect of None."""
    if rect is None:
        return True
    left, top, right, bottom = rect
    return (area.x < right and area.x + area.width > left
            and area.y < bottom and area.y + area.height > top)


class XWatch:
    """window_damage: also watch every new top-level window for drawing into
    it (in its own coordinates), for a bench that looks at one window's
    parts; the start-up bench needs only the root's watch."""

    def __init__(self, display_name, window_damage=False):
        self.display = xdisplay.Display(display_name)
        for extension in ("DAMAGE", "XTEST"):
            if not self.display.has_extension(extension):
                raise RuntimeError(f"the X server lacks {extension}")
        # DAMAGE reports nothing until the client has said its version.
        self.display.damage_query_version()
        self.damage_notify = self.display.extension_event.DamageNotify
        self.root = self.display.screen().root
        self.window_damage = window_damage
        # Substructure: new top-level windows and their maps. Structure: Qt
        # answers _NET_WM_PING by sending it to the root with that mask.
        self.root.change_attributes(event_mask=X.StructureNotifyMask
                                    | X.SubstructureNotifyMask)
        # All drawing that reaches the screen, whichever window it is in,
        # watched from before any program starts: a program cannot draw
        # before the watch exists. Without a compositing manager a window
        # draws straight into the screen, which is the root's contents.
        self.root_damage = self.root.damage_create(
            damage.DamageReportRawRectangles)
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.display.intern_atom("_NET_WM_PING")
        self.ping_serial = 0
        self.net_wm_pid = self.display.intern_atom("_NET_WM_PID")
        self.display.sync()
        self.drain()  # the creation reports the whole screen once

    def close(self):
        self.display.close()

    def next_event(self, deadline):
        """The next event, or None once the monotonic deadline has passed."""
        while not self.display.pending_events():
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.display.fileno()], [], [], left)
        return self.display.next_event()

    def drain(self):
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def is_damage(self, event):
        return event.type == self.damage_notify

    def first_frame(self, program, started, burst_gap=0.05, quiet=0.3,
                    limit=20.0):
        """Follows a program (a Popen) from its start to its first painted
        frame, through the root's watch: milliseconds from started to the
        map of its top-level window; to the end of the first drawing on the
        screen within that window after the map, the last drawing before
        burst_gap seconds without any (first_ms: the frame is complete);
        and to the last drawing before quiet seconds without any
        (settled_ms). Peak memory at each. None if it ends or draws nothing
        within limit seconds.

        The first drawing may come in several requests (an X server clears
        a window's background at the map, then the program draws its
        parts), all within a few milliseconds; a program that draws again
        later, after a gap, has already shown its first frame."""
        frame = {"window": None, "damages": 0}
        rect = None
        watched = set()
        deadline = started + limit
        last_damage = None
        first_done = False
        while True:
            until = deadline if last_damage is None else min(
                deadline, last_damage + quiet)
            # Short slices, so a program that failed to start is noticed.
            event = self.next_event(min(until, time.monotonic() + 0.1))
            now = time.monotonic()
            if event is None:
                if now >= until or program.poll() is not None:
                    return frame if frame["damages"] else None
                continue
            if (self.window_damage and event.type == X.CreateNotify
                    and event.parent == self.root
                    and event.window.id not in watched):
                watched.add(event.window.id)
                event.window.damage_create(damage.DamageReportRawRectangles)
                self.display.flush()
            elif (event.type == X.MapNotify and frame["window"] is None
                  and event.event == self.root and not event.override
                  and self.owner_pid(event.window) in (None, program.pid)):
                frame["window"] = event.window
                frame["map_ms"] = (now - started) * 1000
                rect = self.screen_rect(event.window)
            elif (self.is_damage(event) and frame["window"] is not None
                  and event.drawable.id == self.root.id
                  and overlaps(event.area, rect)):
                if last_damage is not None and now - last_damage > burst_gap:
                    first_done = True
                peak = peak_resident_mib(program.pid)
                if not first_done:
                    frame["first_ms"] = (now - started) * 1000
                    frame["first_mib"] = peak
                    frame["size"] = (rect[2] - rect[0], rect[3] - rect[1]) \
                        if rect else None
                frame["damages"] += 1
                frame["settled_ms"] = (now - started) * 1000
                frame["settled_mib"] = peak
                last_damage = now

    def screen_rect(self, window):
        """Where a top-level window lies on the screen, (left, top, right,
        bottom) with its border; None if it is gone."""
        try:
            geometry = window.get_geometry()
            origin = self.root.translate_coords(window, 0, 0)
        except Exception:  # the window went away meanwhile
            return None
        border = geometry.border_width
        return (origin.x - border, origin.y - border,
                origin.x + geometry.width + border,
                origin.y + geometry.height + border)

    def owner_pid(self, window):
        """_NET_WM_PID where the program sets it (Qt does; xcalc not)."""
        try:
            prop = window.get_full_property(self.net_wm_pid, X.AnyPropertyType)
        except Exception:  # the window went away meanwhile
            return None
        return prop.value[0] if prop is not None and len(prop.value) else None

    # -- clicks ------------------------------------------------------------

    def move(self, x, y):
        self.display.xtest_fake_input(X.MotionNotify, 0, root=self.root,
                                      x=round(x), y=round(y))

    def button(self, press):
        self.display.xtest_fake_input(
            X.ButtonPress if press else X.ButtonRelease, 1)

    def clicks(self, count):
        for _ in range(count):
            self.button(True)
            self.button(False)
        self.display.flush()

    def ping(self, window):
        """One _NET_WM_PING round trip: the program answers once it has
        handled every event that reached it before."""
        self.ping_serial += 1
        message = xevent.ClientMessage(
            window=window, client_type=self.protocols,
            data=(32, [self.ping_atom, self.ping_serial, window.id, 0, 0]))
        window.send_event(message, event_mask=0)
        self.display.flush()
        # A busy program answers late, not never; the limit guards a dead one.
        deadline = time.monotonic() + 600
        while (event := self.next_event(deadline)) is not None:
            if (event.type == X.ClientMessage
                    and event.client_type == self.protocols
                    and event.data[1][0] == self.ping_atom
                    and event.data[1][1] == self.ping_serial):
                return
        raise RuntimeError("the program stopped answering _NET_WM_PING")

    def settle(self, window, quiet=0.03):
        """Until the program has handled all input (two pings: the second
        also covers what the first one's handling queued) and then drawn
        nothing for quiet seconds."""
        self.ping(window)
        self.ping(window)
        give_up = time.monotonic() + 60
        until = min(give_up, time.monotonic() + quiet)
        while (event := self.next_event(until)) is not None:
            if self.is_damage(event):
                until = min(give_up, time.monotonic() + quiet)

