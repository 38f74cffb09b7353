#!/usr/bin/python3
"""Start-up of several programs on one private desktop (Xvfb, session bus,
accessibility bus), as a user meets them: from just before the start to the
map of the top-level window, to the end of its first drawing on the screen
(the first painted frame), and to the last drawing before 300 ms without any
(settled); peak resident memory (VmHWM) at the first frame. The drawing is
seen through a DAMAGE watch on the root made before any program starts.

The programs run in turn, round after round, in a new order every round
(shuffled from a fixed seed, so that no program always follows the same one
and a run can be repeated), after one warm-up round that is not counted. Prints every run to stderr; to stdout the medians with
95% intervals and the ratios of medians between programs with theirs, from
bootstrap resamplings of the rounds (a round's runs stay together, so a
slow moment of the machine weighs on all programs of that round alike).
Reports only.

With --themes, every program runs under each Qt platform theme named
(QT_QPA_PLATFORMTHEME; "none" leaves it unset), as LABEL@THEME, all in the
same shuffled rounds, and each ratio is taken against the same program of
--against under the same theme. qt6ct runs with a dark colour scheme of its
own (darker.conf), as a user sets it.

    startup_bench.py [--runs N] [--against LABEL,...] [--themes T,...]
                     [--json FILE] [--plot FILE.png] LABEL=COMMAND...
"""

import argparse
import json
import os
import random
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from x_frames import median, watched_desktop  # noqa: E402

# Equal surroundings for every program; each toolkit on X, as on a desktop.
ENVIRONMENT = {"LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
               "GDK_BACKEND": "x11"}
FIGURES = [("map_ms", "map ms"), ("first_ms", "1st frame ms"),
           ("settled_ms", "settled ms"), ("first_mib", "MiB at 1st")]
RESAMPLINGS = 4000
LEVEL = 0.95


# qt6ct's own dark scheme, as its dialog offers it.
QT6CT_SCHEME = "/usr/share/qt6ct/colors/darker.conf"


def theme_environment(theme):
    return {"QT_QPA_PLATFORMTHEME": None if theme in (None, "none")
            else theme}


def set_up_themes(session, themes):
    """What the named themes read from the user's configuration."""
    if "qt6ct" in themes:
        folder = os.path.join(session.environment()["XDG_CONFIG_HOME"],
                              "qt6ct")
        os.makedirs(folder, exist_ok=True)
        Path(folder, "qt6ct.conf").write_text(
            "[Appearance]\n"
            f"color_scheme_path={QT6CT_SCHEME}\n"
            "custom_palette=true\n"
            "style=Fusion\n")


def measure(session, watch, command, theme=None):
    watch.drain()
    started = time.monotonic()
    program = session.start_program(command[0], command[1:],
                                    stderr=subprocess.DEVNULL,
                                    **ENVIRONMENT, **theme_environment(theme))
    try:
        return watch.first_frame(program, started)
    finally:
        session.stop_program(program)


def percentile(ordered, share):
    index = min(len(ordered) - 1, max(0, round(share * (len(ordered) - 1))))
    return ordered[index]


def interval(statistic, rounds, seed):
    """The bootstrap percentile interval of statistic(rounds) over
    resamplings of the rounds with replacement."""
    chance = random.Random(seed)
    values = []
    for _ in range(RESAMPLINGS):
        picked = [rounds[chance.randrange(len(rounds))] for _ in rounds]
        value = statistic(picked)
        if value == value:  # not NaN
            values.append(value)
    values.sort()
    if not values:
        return float("nan"), float("nan")
    tail = (1 - LEVEL) / 2
    return percentile(values, tail), percentile(values, 1 - tail)


def middle(rounds, label, key):
    return median([r[label][key] for r in rounds if label in r])


def ratio(rounds, a, b, key):
    return middle(rounds, a, key) / middle(rounds, b, key)


def summarise(programs, rounds, against):
    labels = [label for label, _ in programs]
    summary = {"rounds": len(rounds), "level": LEVEL,
               "resamplings": RESAMPLINGS, "programs": {}, "ratios": []}
    for label in labels:
        entry = {"runs": sum(1 for r in rounds if label in r)}
        for key, _ in FIGURES:
            entry[key] = middle(rounds, label, key)
            entry[key + "_interval"] = interval(
                lambda picked: middle(picked, label, key), rounds, 1)
        summary["programs"][label] = entry
    for base in against:
        for label in labels:
            if label == base:
                continue
            # Under --themes: only against the base under the same theme.
            if "@" in base and (base.split("@")[0] == label.split("@")[0]
                                or base.split("@")[1] != label.split("@")[1]):
                continue
            both = [r for r in rounds if label in r and base in r]
            entry = {"program": label, "against": base}
            for key in ("first_ms", "first_mib"):
                entry[key] = ratio(both, label, base, key)
                entry[key + "_interval"] = interval(
                    lambda picked: ratio(picked, label, base, key), both, 2)
            summary["ratios"].append(entry)
    return summary


def report(summary):
    level = round(summary["level"] * 100)
    print(f"medians of {summary['rounds']} rounds; [{level}% interval] from "
          f"{summary['resamplings']} bootstrap resamplings of the rounds")
    print(f"{'program':<24}{'runs':>5}{'map ms':>9}"
          f"{'1st frame ms':>24}{'settled ms':>12}{'MiB at 1st':>22}")
    for label, entry in summary["programs"].items():
        low, high = entry["first_ms_interval"]
        mlow, mhigh = entry["first_mib_interval"]
        print(f"{label:<24}{entry['runs']:>5}{entry['map_ms']:>9.1f}"
              f"{entry['first_ms']:>9.1f} [{low:6.1f}–{high:6.1f}]"
              f"{entry['settled_ms']:>12.1f}"
              f"{entry['first_mib']:>8.1f} [{mlow:5.1f}–{mhigh:5.1f}]")
    for entry in summary["ratios"]:
        low, high = entry["first_ms_interval"]
        mlow, mhigh = entry["first_mib_interval"]
        print(f"{entry['program']} / {entry['against']}: 1st frame "
              f"{entry['first_ms']:.2f} × [{low:.2f}–{high:.2f}]   memory "
              f"{entry['first_mib']:.2f} × [{mlow:.2f}–{mhigh:.2f}]")
    sys.stdout.flush()


def plot(programs, rounds, path):
    """The first-frame times of every program side by side, one box and
    its runs each, on a logarithmic time axis."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot
    import matplotlib.ticker

    labels = [label for label, _ in programs]
    times = [[r[label]["first_ms"] for r in rounds if label in r]
             for label in labels]
    figure, axes = pyplot.subplots(figsize=(8, 0.45 * len(labels) + 1.2))
    axes.boxplot(times, vert=False, labels=labels, widths=0.6,
                 showfliers=False, medianprops={"color": "black"})
    chance = random.Random(3)
    for row, values in enumerate(times, start=1):
        axes.scatter(values, [row + chance.uniform(-0.18, 0.18)
                              for _ in values], s=6, alpha=0.5)
    axes.set_xscale("log")
    axes.xaxis.set_major_formatter(matplotlib.ticker.ScalarFormatter())
    axes.xaxis.set_minor_formatter(matplotlib.ticker.ScalarFormatter())
    axes.set_xlabel("start to the first painted frame, ms (log scale)")
    axes.set_title(f"Start-up, {len(rounds)} rounds in shuffled order on one "
                   f"Xvfb")
    axes.invert_yaxis()
    axes.grid(axis="x", which="both", alpha=0.3)
    figure.tight_layout()
    # No time stamp in the file, so that a plot of the same runs is the
    # same file.
    figure.savefig(path, dpi=100, metadata={"Software": None})
    pyplot.close(figure)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=30,
                        help="counted rounds (default 30)")
    parser.add_argument("--against", default="",
                        help="labels to give every program's ratio to, "
                        "separated by commas (default: the second program)")
    parser.add_argument("--themes", default="",
                        help="Qt platform themes to run every program under, "
                        "separated by commas; none for no theme")
    parser.add_argument("--json", help="write every run and the summary here")
    parser.add_argument("--plot", help="draw the first frames into this PNG")
    parser.add_argument("programs", nargs="+", metavar="LABEL=COMMAND")
    options = parser.parse_args()
    programs = [(label, command.split()) for label, command in
                (entry.split("=", 1) for entry in options.programs)]
    labels = [label for label, _ in programs]
    against = [label for label in options.against.split(",") if label] or \
        labels[1:2]
    for label in against:
        if label not in labels:
            parser.error(f"--against: no program {label}")
    themes = [theme for theme in options.themes.split(",") if theme]
    theme_of = {label: None for label in labels}
    if themes:
        programs = [(f"{label}@{theme}", command) for theme in themes
                    for label, command in programs]
        theme_of = {f"{label}@{theme}": theme for theme in themes
                    for label in labels}
        against = [f"{label}@{theme}" for theme in themes
                   for label in against]

    rounds = []
    order = random.Random(0)
    with watched_desktop() as (session, watch):
        set_up_themes(session, themes)
        for round_number in range(options.runs + 1):
            runs = {}
            for label, command in order.sample(programs, len(programs)):
                frame = measure(session, watch, command, theme_of[label])
                if frame is None or "first_ms" not in frame:
                    print(f"run {round_number} {label}: no window drawn",
                          file=sys.stderr)
                else:
                    print(f"run {round_number:2} {label:<18} map "
                          f"{frame['map_ms']:7.1f}  1st {frame['first_ms']:7.1f}"
                          f"  settled {frame['settled_ms']:7.1f} ms  "
                          f"{frame['first_mib']:6.1f} MiB", file=sys.stderr)
                    runs[label] = {key: frame[key] for key, _ in FIGURES}
                # The last one's exit is not timed into the next start.
                time.sleep(0.3)
            if round_number > 0:  # the first round only warms up
                rounds.append(runs)

    summary = summarise(programs, rounds, against)
    report(summary)
    if options.json:
        Path(options.json).write_text(json.dumps(
            {"summary": summary, "rounds": rounds}, indent=1) + "\n")
    if options.plot:
        plot(programs, rounds, options.plot)


if __name__ == "__main__":
    main()
