// Watches a just-launched program until its first frame: its top-level
// window being mapped (a MapNotify on the root, where there is no window
// manager), the first Damage on that window, and the moment the drawing
// settles (the last Damage before a quiet spell). Peak memory is read from
// /proc as each of the last two happens.
#pragma once

#include <chrono>

#include "bench/x11/LaunchedProgram.h"
#include "bench/x11/XSession.h"

namespace bench {

struct FirstFrame {
  bool shown = false;  // false: no window painted before the deadline
  xcb_window_t window = 0;
  int width = 0;
  int height = 0;
  double mappedMs = 0;  // all times from just before fork
  double firstDamageMs = 0;
  double settledMs = 0;
  long firstFramePeakKiB = 0;
  long settledPeakKiB = 0;
  int damageEvents = 0;
};

// Throws away what earlier runs left in the event queue.
void DrainEvents(XSession& session);

// Damage objects report raw rectangles and stay on the window, so a caller
// can go on reading the window's Damage events afterwards.
FirstFrame WatchFirstFrame(XSession& session, const LaunchedProgram& program,
                           Clock::time_point launchedAt,
                           std::chrono::milliseconds quiet,
                           Clock::time_point deadline);

}  // namespace bench
