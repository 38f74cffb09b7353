/*
 * Drives a window with synthetic pointer input and measures how long its readout takes to repaint.
 * The constructor works out the scale and the window's place on the root once, so the window must
 * not move or change size afterwards. Clicks go out through XTEST, and WaitUntilIdle then
 * separates one click's drawing from the next. The waits take events from the session's one queue
 * and drop those they do not want. The window must already have a Damage object, or no repaint is
 * seen.
 */
#include "bench/x11/ReadoutClicker.h"

#include <xcb/xtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace bench {
namespace {
constexpr double kTwipsPerPixelAt96Dpi = 15.0;
constexpr double kClientWidthAt96Dpi = 427.0;
constexpr auto kRepaintTimeout = std::chrono::seconds(5);
}  // namespace

// A 427 px wide window gives 1/15 pixel per twip; one of 854 px gives 2/15.
ReadoutClicker::ReadoutClicker(XSession& session, xcb_window_t window,
                               int windowWidth)
    : session_(session),
      window_(window),
      pixelsPerTwip_(windowWidth / kClientWidthAt96Dpi / kTwipsPerPixelAt96Dpi),
      protocols_(session.Atom("WM_PROTOCOLS")),
      ping_(session.Atom("_NET_WM_PING")) {
  xcb_connection_t* c = session_.Connection();
  auto* origin = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, window_, session_.Root(), 0, 0), nullptr);
  if (!origin) throw std::runtime_error("the window went away");
  originX_ = origin->dst_x;
  originY_ = origin->dst_y;
  // xcb allocates replies with malloc and leaves freeing them to the caller.
  std::free(origin);
}

ReadoutClicker::PixelPoint ReadoutClicker::CentreOnRoot(
    const TwipsRect& button) const {
  // At 1/15 pixel per twip, kDigitOne has its centre at (360, 2040) twips, so 24 pixels right of
  // and 136 below the window's corner.
  return {originX_ + static_cast<int>(std::lround(
                         (button.left + button.width / 2.0) * pixelsPerTwip_)),
          originY_ + static_cast<int>(std::lround(
                         (button.top + button.height / 2.0) * pixelsPerTwip_))};
}

bool ReadoutClicker::OverlapsReadout(const xcb_rectangle_t& area) const {
  const double left = kReadout.left * pixelsPerTwip_;
  const double top = kReadout.top * pixelsPerTwip_;
  const double right = left + kReadout.width * pixelsPerTwip_;
  const double bottom = top + kReadout.height * pixelsPerTwip_;
  // Touching edges do not count: at 1/15 pixel per twip the readout spans y 7 to 32, and an area
  // starting at y 32 misses it.
  return area.x < right && area.x + area.width > left && area.y < bottom &&
         area.y + area.height > top;
}

void ReadoutClicker::MoveTo(const TwipsRect& button) {
  // Buttons are compared by address, so repeated clicks on one constant send a single motion. This
  // relies on nothing else moving the pointer.
  if (pointerOn_ == &button) return;
  const PixelPoint at = CentreOnRoot(button);
  xcb_test_fake_input(session_.Connection(), XCB_MOTION_NOTIFY, 0,
                      XCB_CURRENT_TIME, session_.Root(),
                      static_cast<std::int16_t>(at.x),
                      static_cast<std::int16_t>(at.y), 0);
  pointerOn_ = &button;
}

void ReadoutClicker::Button(bool press) {
  xcb_test_fake_input(session_.Connection(),
                      press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                      XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void ReadoutClicker::Click(const TwipsRect& button) {
  SendClicks(button, 1);
  WaitUntilIdle(std::chrono::milliseconds(50));
}

double ReadoutClicker::TimedClick(const TwipsRect& button) {
  // Hover and the pressed look repaint the button, never the readout; let
  // them pass before the release starts the clock.
  MoveTo(button);
  Button(true);
  xcb_flush(session_.Connection());
  WaitUntilIdle(std::chrono::milliseconds(30));

  Button(false);
  xcb_flush(session_.Connection());
  // Read after the flush, so the clock starts once the release has been written out.
  const Clock::time_point released = Clock::now();
  const Clock::time_point deadline = released + kRepaintTimeout;
  while (Event event = session_.NextEvent(deadline)) {
    if (!session_.IsDamageNotify(*event)) continue;
    const auto* damage =
        reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
    if (damage->drawable == window_ && OverlapsReadout(damage->area)) {
      // Taken before the wait below, which lets the rest of this repaint pass so that it is not
      // counted for the next click.
      const double latency = MillisecondsBetween(released, Clock::now());
      WaitUntilIdle(std::chrono::milliseconds(30));
      return latency;
    }
  }
  return std::numeric_limits<double>::quiet_NaN();
}

void ReadoutClicker::SendClicks(const TwipsRect& button, long count) {
  MoveTo(button);
  for (long i = 0; i < count; ++i) {
    Button(true);
    Button(false);
  }
  xcb_flush(session_.Connection());
}

void ReadoutClicker::Ping() {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window_;
  message.type = protocols_;
  message.data.data32[0] = ping_;
  // A new serial for each ping tells its answer from a late one to an earlier ping.
  message.data.data32[1] = ++pingSerial_;
  message.data.data32[2] = window_;
  // With an empty event mask the server delivers the message to the client that created the
  // window.
  xcb_send_event(session_.Connection(), 0, window_, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(session_.Connection());

  // A busy program answers late, not never; the limit only guards a dead one.
  const Clock::time_point deadline = Clock::now() + std::chrono::minutes(10);
  // Damage read while waiting for the answer is dropped, so a repaint to be timed must be looked
  // for before any ping.
  while (Event event = session_.NextEvent(deadline)) {
    if (XSession::KindOf(*event) != XCB_CLIENT_MESSAGE) continue;
    const auto* pong =
        reinterpret_cast<xcb_client_message_event_t*>(event.get());
    if (pong->type == protocols_ && pong->data.data32[0] == ping_ &&
        pong->data.data32[1] == pingSerial_) {
      return;
    }
  }
  throw std::runtime_error("the program stopped answering _NET_WM_PING");
}

void ReadoutClicker::WaitForQuiet(std::chrono::milliseconds quiet,
                                  std::chrono::milliseconds limit) {
  const Clock::time_point giveUp = Clock::now() + limit;
  Clock::time_point until = std::min(giveUp, Clock::now() + quiet);
  while (Event event = session_.NextEvent(until)) {
    if (session_.IsDamageNotify(*event)) {
      // Each Damage starts the quiet spell again, but not past giveUp: a window that keeps drawing
      // ends the wait at the limit, without an error.
      until = std::min(giveUp, Clock::now() + quiet);
    }
  }
}

void ReadoutClicker::WaitUntilIdle(std::chrono::milliseconds quiet) {
  Ping();
  Ping();
  WaitForQuiet(quiet, std::chrono::seconds(60));
}

}  // namespace bench
