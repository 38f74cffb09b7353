#!/usr/bin/python3
"""Press latency of the calculator under X: from the release of an XTEST
click on a digit button to the first drawing that touches the readout,
first with a short readout (C after every ten digits), then once the readout
has grown to each length of --long. The long readout is typed by clicks as
well, sent in batches; after each batch the bench waits until the program
has handled them all (_NET_WM_PING), so the batches never pile up. The timed
clicks alternate "2" and "3": a window that shows only the end of a long
readout would show the same text again after another "1", and rightly not
redraw. Reports only.

The buttons and the readout are found where the program itself says they
are, over the accessibility bus, in a first start; the clicks are timed in a
second start without accessibility, as most users run it.

    press_bench.py [--clicks N] [--long D1,D2,...] PROGRAM
"""

import argparse
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from process_memory import peak_resident_mib  # noqa: E402
from x_frames import median, watched_desktop  # noqa: E402

WINDOW_TITLE = "Moravint Calculator"
BUTTONS = {"1": "one", "2": "two", "3": "three", "C": "clear"}
ENVIRONMENT = {"LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "xcb"}
BATCH = 2000
REDRAW_LIMIT = 5.0  # seconds; a click that brings no redraw by then counts as lost


def ask_places(session, program_path):
    """Where the buttons and the readout stand in the window, from the
    program's accessibility tree: {caption: (x, y)} centres and the
    readout's (left, top, right, bottom), relative to the client area."""
    from accessibility_tree import Accessibility, Timeout
    a11y = Accessibility()
    program = session.start_program(program_path,
                                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                    **ENVIRONMENT)
    pyatspi = a11y.pyatspi
    try:
        def window():
            app = a11y.application(program.pid)
            found = app and a11y.top_level(app, WINDOW_TITLE)
            if found and len(a11y.by_role(found, pyatspi.ROLE_PUSH_BUTTON)) \
                    >= len(BUTTONS):
                return found
            return None
        try:
            top = a11y.wait_until(window, 20, f"the window '{WINDOW_TITLE}'")
        except Timeout as error:
            raise SystemExit(f"press_bench: {error}") from None

        # Screen places less the window's own: Qt 6.4 gives screen places
        # for WINDOW_COORDS too.
        window_at = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

        def box(node):
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            left, top_edge = e.x - window_at.x, e.y - window_at.y
            return left, top_edge, left + e.width, top_edge + e.height
        buttons = {b.name: b for b in a11y.by_role(top,
                                                   pyatspi.ROLE_PUSH_BUTTON)}
        centres = {}
        for caption, name in BUTTONS.items():
            left, top_edge, right, bottom = box(buttons[name])
            centres[caption] = ((left + right) / 2, (top_edge + bottom) / 2)
        readout = next(label for label in a11y.by_role(top, pyatspi.ROLE_LABEL)
                       if label.name == "0.")
        return centres, box(readout)
    finally:
        session.stop_program(program)


class Clicker:
    def __init__(self, watch, window, centres, readout):
        self.watch = watch
        self.window = window
        origin = watch.root.translate_coords(window, 0, 0)
        self.origin = (origin.x, origin.y)
        self.centres = centres
        self.readout = readout
        self.pointer_on = None

    def move_to(self, caption):
        if self.pointer_on != caption:
            x, y = self.centres[caption]
            self.watch.move(self.origin[0] + x, self.origin[1] + y)
            self.pointer_on = caption

    def send(self, caption, count):
        self.move_to(caption)
        self.watch.clicks(count)

    def click(self, caption):
        self.send(caption, 1)
        self.watch.settle(self.window, 0.05)

    def touches_readout(self, area):
        left, top, right, bottom = self.readout
        return (area.x < right and area.x + area.width > left
                and area.y < bottom and area.y + area.height > top)

    def timed_click(self, caption):
        """Milliseconds from the release to the readout's redraw, or None.
        Hover and the pressed look redraw the button, never the readout; they
        pass before the release starts the clock."""
        self.move_to(caption)
        self.watch.button(True)
        self.watch.settle(self.window)
        self.watch.button(False)
        self.watch.display.flush()
        released = time.monotonic()
        deadline = released + REDRAW_LIMIT
        while (event := self.watch.next_event(deadline)) is not None:
            if (self.watch.is_damage(event)
                    and event.drawable.id == self.window.id
                    and self.touches_readout(event.area)):
                latency = (time.monotonic() - released) * 1000
                self.watch.settle(self.window)
                return latency
        return None


def time_clicks(clicker, clicks, clear_every=0):
    latencies, lost = [], 0
    for i in range(clicks):
        if clear_every and i % clear_every == 0:
            clicker.click("C")
        latency = clicker.timed_click("2" if i % 2 == 0 else "3")
        if latency is None:
            lost += 1
        else:
            latencies.append(latency)
    return latencies, lost


def report(what, latencies, lost):
    low = min(latencies, default=float("nan"))
    high = max(latencies, default=float("nan"))
    print(f"{what:<34}{len(latencies):4} clicks  median "
          f"{median(latencies):8.2f} ms   min {low:8.2f}   max {high:8.2f}")
    if lost:
        print(f"  {lost} clicks brought no redraw of the readout within "
              f"{REDRAW_LIMIT:g} s")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--clicks", type=int, default=30)
    parser.add_argument("--long", default="100000")
    parser.add_argument("program")
    options = parser.parse_args()
    lengths = [int(length) for length in options.long.split(",")]

    with watched_desktop(window_damage=True) as (session, watch):
        centres, readout = ask_places(session, options.program)
        watch.drain()
        started = time.monotonic()
        program = session.start_program(options.program, **ENVIRONMENT)
        frame = watch.first_frame(program, started)
        if frame is None:
            raise SystemExit("press_bench: the program showed no window")
        clicker = Clicker(watch, frame["window"], centres, readout)

        report("short readout (1-10 digits)",
               *time_clicks(clicker, options.clicks, clear_every=10))
        clicker.click("C")
        typing_from = time.monotonic()
        typed = 0
        for target in lengths:
            while typed < target:
                batch = min(BATCH, target - typed)
                clicker.send("1", batch)
                watch.settle(clicker.window, 0)
                typed += batch
            watch.settle(clicker.window, 0.1)
            typing = time.monotonic() - typing_from
            report(f"readout of {target}+ digits",
                   *time_clicks(clicker, options.clicks))
            typed += options.clicks  # each timed click typed one digit more
            print(f"  {target} digits typed by batched clicks after "
                  f"{typing:.1f} s; peak RSS "
                  f"{peak_resident_mib(program.pid):.1f} MiB")


if __name__ == "__main__":
    main()
