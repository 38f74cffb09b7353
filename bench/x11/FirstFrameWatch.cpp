/*
 * Follows a program's start through the X event queue. WatchFirstFrame puts a Damage object on new
 * children of the root, takes the first ordinary one mapped as the program's window, and lets that
 * window's Damage set the times, size and peak memory until a quiet spell or the deadline.
 * DrainEvents belongs before the launch, or a window left in the queue by an earlier run could be
 * taken for the new one.
 */
#include "bench/x11/FirstFrameWatch.h"

#include <set>

namespace bench {

void DrainEvents(XSession& session) {
  session.Sync();
  while (session.NextEvent(Clock::now())) {
  }
}

FirstFrame WatchFirstFrame(XSession& session, const LaunchedProgram& program,
                           Clock::time_point launchedAt,
                           std::chrono::milliseconds quiet,
                           Clock::time_point deadline) {
  xcb_connection_t* c = session.Connection();
  FirstFrame frame;
  std::set<xcb_window_t> watched;
  Clock::time_point lastDamage{};

  // Called at creation and again at mapping; the set keeps a second Damage object from reporting
  // the same drawing twice.
  auto watch = [&](xcb_window_t window) {
    // Created before the map, so not one drawing to the window is missed.
    if (!watched.insert(window).second) return;
    xcb_damage_create(c, xcb_generate_id(c), window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(c);
  };

  for (;;) {
    const bool painted = frame.damageEvents > 0;
    const Clock::time_point until =
        painted ? std::min(deadline, lastDamage + quiet) : deadline;
    Event event = session.NextEvent(until);
    const Clock::time_point now = Clock::now();
    if (!event) {
      // Still drawing at the deadline counts as shown too; settledMs is then the last Damage seen.
      frame.shown = painted;
      return frame;
    }
    const std::uint8_t kind = XSession::KindOf(*event);
    if (kind == XCB_CREATE_NOTIFY) {
      const auto* created =
          reinterpret_cast<xcb_create_notify_event_t*>(event.get());
      if (created->parent == session.Root()) watch(created->window);
    } else if (kind == XCB_MAP_NOTIFY && frame.window == 0) {
      const auto* mapped =
          reinterpret_cast<xcb_map_notify_event_t*>(event.get());
      // Menus and tooltips are usually override-redirect, so they are not taken for the main
      // window.
      if (mapped->event == session.Root() && !mapped->override_redirect) {
        watch(mapped->window);
        frame.window = mapped->window;
        frame.mappedMs = MillisecondsBetween(launchedAt, now);
      }
    } else if (session.IsDamageNotify(*event) && frame.window != 0) {
      const auto* damage =
          reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
      if (damage->drawable != frame.window) continue;
      const long peak = program.PeakResidentKiB();
      if (frame.damageEvents == 0) {
        frame.firstDamageMs = MillisecondsBetween(launchedAt, now);
        frame.firstFramePeakKiB = peak;
        frame.width = damage->geometry.width;
        frame.height = damage->geometry.height;
      }
      ++frame.damageEvents;
      frame.settledMs = MillisecondsBetween(launchedAt, now);
      frame.settledPeakKiB = peak;
      lastDamage = now;
    }
  }
}

}  // namespace bench
