/*
 * Opens the X connection, selects the root window's structure events and hands events out against
 * a deadline. The constructor ends with a round trip, so the selection is in force before a caller
 * can start a program. NextEvent then alternates between xcb's queue and a wait on the socket, and
 * throws if the connection is lost.
 */
#include "bench/x11/XSession.h"

#include <poll.h>
#include <xcb/xtest.h>

#include <stdexcept>
#include <string>

namespace bench {

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

XSession::XSession() {
  int screenNumber = 0;
  connection_ = xcb_connect(nullptr, &screenNumber);
  // xcb_connect reports failure through an error state, not a null pointer, and even a failed
  // connection must be released with xcb_disconnect.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X server ($DISPLAY)");
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // With $DISPLAY ":0.1" screenNumber is 1, so one step reaches the second screen.
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;

  const xcb_query_extension_reply_t* damage =
      xcb_get_extension_data(connection_, &xcb_damage_id);
  const xcb_query_extension_reply_t* xtest =
      xcb_get_extension_data(connection_, &xcb_test_id);
  if (!damage || !damage->present || !xtest || !xtest->present) {
    // The destructor does not run when the constructor throws, so the connection is closed here.
    xcb_disconnect(connection_);
    throw std::runtime_error("the X server lacks DAMAGE or XTEST");
  }
  damageEventBase_ = damage->first_event;
  // DAMAGE answers nothing until the client has said which version it speaks.
  free(xcb_damage_query_version_reply(
      connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));

  // Substructure: new top-level windows. Structure: Qt sends its answer to
  // _NET_WM_PING to the root with that mask (or substructure redirect, which
  // only a window manager may select).
  const std::uint32_t mask =
      XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  Sync();
}

XSession::~XSession() { xcb_disconnect(connection_); }

Event XSession::NextEvent(Clock::time_point deadline) {
  for (;;) {
    // The queue comes before the clock: an event already received is returned even past the
    // deadline.
    if (Event event{xcb_poll_for_event(connection_)}) return event;
    if (xcb_connection_has_error(connection_)) {
      throw std::runtime_error("lost the connection to the X server");
    }
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return nullptr;
    pollfd waiting{xcb_get_file_descriptor(connection_), POLLIN, 0};
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(left).count();
    // Rounds up: 300 µs left gives (300 + 999) / 1000 = 1 ms, where truncation would give 0 and
    // spin.
    poll(&waiting, 1, static_cast<int>((micros + 999) / 1000));
  }
}

xcb_atom_t XSession::Atom(std::string_view name) const {
  // The 0 is only_if_exists, so an unknown name gets a new atom.
  auto* reply = xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()),
                      name.data()),
      nullptr);
  if (!reply) throw std::runtime_error("cannot intern " + std::string(name));
  const xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

void XSession::Sync() const {
  free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_),
                                 nullptr));
}

}  // namespace bench
