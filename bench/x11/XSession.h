// XSession: one connection to the X server with the DAMAGE and XTEST
// extensions, watching the root window for new top-level windows. Events
// come one at a time with a deadline, so a program that never shows a
// window ends a measurement instead of hanging it.
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace bench {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to);

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;

class XSession {
 public:
  XSession();  // from $DISPLAY; throws std::runtime_error when unusable
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  xcb_connection_t* Connection() const { return connection_; }
  xcb_window_t Root() const { return root_; }

  // The next event, or nullptr once the deadline has passed.
  Event NextEvent(Clock::time_point deadline);

  // The event's kind without the "sent by SendEvent" bit.
  static std::uint8_t KindOf(const xcb_generic_event_t& event) {
    return event.response_type & 0x7f;
  }
  bool IsDamageNotify(const xcb_generic_event_t& event) const {
    return KindOf(event) == damageEventBase_ + XCB_DAMAGE_NOTIFY;
  }

  xcb_atom_t Atom(std::string_view name) const;

  // A round trip: everything sent so far has been handled by the server.
  void Sync() const;

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  std::uint8_t damageEventBase_ = 0;
};

}  // namespace bench
