"""What the benchmarks see of a program from outside, as an X client: its
top-level window appearing, every drawing into it (the DAMAGE extension),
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
__all__ = ["DesktopSession", "XWatch", "median", "watched_desktop"]


@contextlib.contextmanager
def watched_desktop():
    """A started DesktopSession and an XWatch on its display, both ended
    however the bench ends."""
    session = DesktopSession()
    watch = None
    try:
        session.start()
        watch = XWatch(session.display)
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


class XWatch:
    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        for extension in ("DAMAGE", "XTEST"):
            if not self.display.has_extension(extension):
                raise RuntimeError(f"the X server lacks {extension}")
        # DAMAGE reports nothing until the client has said its version.
        self.display.damage_query_version()
        self.damage_notify = self.display.extension_event.DamageNotify
        self.root = self.display.screen().root
        # Substructure: new top-level windows and their maps. Structure: Qt
        # answers _NET_WM_PING by sending it to the root with that mask.
        self.root.change_attributes(event_mask=X.StructureNotifyMask
                                    | X.SubstructureNotifyMask)
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.display.intern_atom("_NET_WM_PING")
        self.ping_serial = 0
        self.net_wm_pid = self.display.intern_atom("_NET_WM_PID")
        self.display.sync()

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

    def first_frame(self, program, started, quiet=0.3, limit=20.0):
        """Follows a program (a Popen) from its start to its first painted
        frame: milliseconds from started to the map of its top-level window,
        to the first drawing into it and to the last drawing before quiet
        seconds without any (settled), with the peak memory at both. None
        if it ends or draws nothing within limit seconds."""
        frame = {"window": None, "damages": 0}
        watched = set()
        deadline = started + limit
        last_damage = None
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
            if event.type == X.CreateNotify and event.parent == self.root:
                # Watched from its creation, so no drawing before the map
                # is missed.
                if event.window.id not in watched:
                    watched.add(event.window.id)
                    event.window.damage_create(
                        damage.DamageReportRawRectangles)
                    self.display.flush()
            elif (event.type == X.MapNotify and frame["window"] is None
                  and event.event == self.root and not event.override
                  and self.owner_pid(event.window) in (None, program.pid)):
                frame["window"] = event.window
                frame["map_ms"] = (now - started) * 1000
            elif (self.is_damage(event) and frame["window"] is not None
                  and event.drawable.id == frame["window"].id):
                peak = peak_resident_mib(program.pid)
                if frame["damages"] == 0:
                    frame["first_ms"] = (now - started) * 1000
                    frame["first_mib"] = peak
                    frame["size"] = (event.drawable_geometry.width,
                                     event.drawable_geometry.height)
                frame["damages"] += 1
                frame["settled_ms"] = (now - started) * 1000
                frame["settled_mib"] = peak
                last_damage = now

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

