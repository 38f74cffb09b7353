#!/usr/bin/env bash
# The X part of scripts/run-benchmarks, run inside one Xvfb:
#   run-under-x.sh BUILD_DIR RESULTS_DIR
# Writes startup.txt, startup-extras.txt and press.txt (summaries) and
# *-runs.txt (every run) into RESULTS_DIR.
set -euo pipefail
build=$1
results=$2
runs=${RUNS:-15}
tools=$build/bench/x11
calculator=$build/app/moravint-calculator
minimal=$build/bench/minimal-qt/bench-minimal-qt
xcalc=$(command -v xcalc)

# A desktop session has the accessibility bus running, and Qt asks it about
# screen readers at start; start it now so that every program meets it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null 2>&1 || true

if [[ ! -x $calculator ]]; then
  echo "(no $calculator: start-up of xcalc and minimal Qt only)" |
    tee "$results/startup.txt"
  "$tools/startup_bench" --runs "$runs" "xcalc:$xcalc" \
    "minimal-qt:$minimal" 2>"$results/startup-runs.txt" |
    tee -a "$results/startup.txt"
  exit 0
fi

echo "== start-up: calculator, xcalc, minimal Qt ($runs runs each, in turn)"
{
  echo "-- start-up: from fork to the top-level window's map, its first Damage"
  echo "   and the last Damage before 300 ms of quiet (settled); medians of"
  echo "   $runs runs each, programs in turn. xcalc's first Damage is the server"
  echo "   painting its window backgrounds at map; 'settled' is its drawn frame."
  "$tools/startup_bench" --runs "$runs" "calculator:$calculator" \
    "xcalc:$xcalc" "minimal-qt:$minimal" 2>"$results/startup-runs.txt"
} | tee "$results/startup.txt"

# What start-up extras cost: each variant switches one of them off (or, for
# the desktop ones, on as a GNOME session or a screen reader would) by the
# environment alone, so the program is the same binary in every variant.
echo "== start-up extras (variants of the calculator)"
{
  echo "-- start-up extras: the calculator with one thing changed each"
  "$tools/startup_bench" --runs "$runs" \
    "calculator:$calculator" \
    "no-input-method:QT_IM_MODULE=none $calculator" \
    "no-session-bus:DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent $calculator" \
    "gnome-gtk3-theme:XDG_CURRENT_DESKTOP=GNOME $calculator" \
    "accessibility-on:QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 $calculator" \
    "minimal-qt:$minimal" 2>"$results/startup-extras-runs.txt"
} | tee "$results/startup-extras.txt"

# The same start-up timed from inside, step by step, in fresh processes.
pieces=$build/bench/startup-pieces/bench-startup-pieces
: >"$results/startup-pieces-runs.txt"
for ((run = 0; run < runs; run++)); do
  "$pieces" >>"$results/startup-pieces-runs.txt"
  sleep 0.3  # as between the runs above: the last one's exit is not timed
done
{
  echo "-- start-up steps inside the calculator's process (median ms of $runs"
  echo "   fresh processes; from QApplication's construction, so the dynamic"
  echo "   loading before main is not in it)"
  steps=(application style window-icon.ico logo.bmp two-fonts number-locale
    rest-of-window show-to-flush total)
  for column in "${!steps[@]}"; do
    median=$(awk -v c=$((column + 1)) '{print $c}' \
      "$results/startup-pieces-runs.txt" | sort -g |
      awk '{v[NR] = $1} END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
    printf '   %-18s %8.2f ms\n' "${steps[$column]}" "$median"
  done
} | tee "$results/startup-pieces.txt"

echo "== press latency (${CLICKS:-30} clicks each, readouts of ${LONG_DIGITS:-1000,10000,100000} digits)"
{
  echo "-- press latency: XTEST release of a digit button (\"2\", \"3\" in turn)"
  echo "   to the first Damage on the readout; long readouts typed with \"1\""
  "$tools/press_bench" --clicks "${CLICKS:-30}" --long "${LONG_DIGITS:-1000,10000,100000}" \
    "calculator:$calculator"
} | tee "$results/press.txt"
