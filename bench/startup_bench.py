#!/usr/bin/python3
"""Start-up of several programs on one private desktop (Xvfb, session bus,
accessibility bus), as an X client sees it: from just before the start to
the map of the top-level window, its first drawing and the last drawing
before 300 ms without any (settled); peak resident memory (VmHWM) at the
first drawing. The programs run in turn, round after round, after one
warm-up round that is not counted, so page cache and server state treat
them alike. Prints every run to stderr and the medians with the ratios of
the first program to each other one to stdout. Reports only.

    startup_bench.py [--runs N] LABEL=COMMAND...
"""

import argparse
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from x_frames import median, watched_desktop  # noqa: E402

# Equal surroundings for every program; Qt on X, as on a desktop.
ENVIRONMENT = {"LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "xcb"}
FIGURES = [("map_ms", "map ms"), ("first_ms", "1st frame ms"),
           ("settled_ms", "settled ms"), ("first_mib", "MiB at 1st")]


def measure(session, watch, command):
    watch.drain()
    started = time.monotonic()
    program = session.start_program(command[0], command[1:],
                                    stderr=subprocess.DEVNULL, **ENVIRONMENT)
    try:
        return watch.first_frame(program, started)
    finally:
        session.stop_program(program)


def report(programs, samples):
    def middle(label, key):
        return median([run[key] for run in samples[label]])

    print(f"{'program':<14}{'runs':>5}" +
          "".join(f"{title:>14}" for _, title in FIGURES))
    for label, _ in programs:
        runs = samples[label]
        print(f"{label:<14}{len(runs):>5}" + "".join(
            f"{middle(label, key):>14.1f}" for key, _ in FIGURES))
    subject = programs[0][0]
    for label, _ in programs[1:]:
        ratios = "   ".join(
            f"{title} {middle(subject, key) / middle(label, key):.2f} x"
            for key, title in FIGURES[1:])
        print(f"{subject} / {label}: {ratios}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("programs", nargs="+", metavar="LABEL=COMMAND")
    options = parser.parse_args()
    programs = [(label, command.split()) for label, command in
                (entry.split("=", 1) for entry in options.programs)]

    with watched_desktop() as (session, watch):
        samples = {label: [] for label, _ in programs}
        for round_number in range(options.runs + 1):
            for label, command in programs:
                frame = measure(session, watch, command)
                if frame is None:
                    print(f"run {round_number} {label}: no window drawn",
                          file=sys.stderr)
                    continue
                print(f"run {round_number:2} {label:<12} map "
                      f"{frame['map_ms']:7.1f}  1st {frame['first_ms']:7.1f}"
                      f"  settled {frame['settled_ms']:7.1f} ms  "
                      f"{frame['first_mib']:6.1f} MiB", file=sys.stderr)
                if round_number > 0:  # the first round only warms up
                    samples[label].append(frame)
                # The last one's exit is not timed into the next start.
                time.sleep(0.3)
        report(programs, samples)


if __name__ == "__main__":
    main()
