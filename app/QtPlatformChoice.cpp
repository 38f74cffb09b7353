#include "app/QtPlatformChoice.h"

#include <algorithm>

#include "app/WaylandGlobals.h"

namespace calc {
namespace {

// The protocol through which a compositor offers to draw the frames of
// Wayland clients; Qt's Wayland plugin asks for that where it is offered.
constexpr const char* kServerSideDecorations = "zxdg_decoration_manager_v1";

}  // namespace

std::vector<QtVariable> ChooseQtPlatform(const SessionVariables& session,
                                         const WaylandProbe& probe) {
  if (SetAndNotEmpty(session.qtPlatform)) return {};
  if (!IsWaylandSession(session)) return {};
  // A connection handed over in WAYLAND_SOCKET can be taken only once, and
  // whoever started the program meant it for Qt.
  if (session.waylandSocket) return {};

  const auto path =
      WaylandSocketPath(session.waylandDisplay, session.runtimeDir);
  const auto globals = path ? probe(*path) : std::nullopt;
  if (globals &&
      std::ranges::find(*globals, kServerSideDecorations) != globals->end()) {
    // The compositor draws the frame. Qt 6.4 would still ready one of its
    // own in case it is asked to, and readying it loads EGL, Mesa and
    // libLLVM, which the window never uses (what they cost is in the
    // README's memory table, "On Wayland"); Qt 6.8 draws its frame without
    // them, and there the variable changes nothing. (A compositor that offered
    // the protocol and then left the frame to the client would show the window
    // without one; KWin and sway answer with their own frame.)
    return {{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}};
  }
  // Without an X server (Xwayland) Qt's own frame is the only frame there is.
  if (!SetAndNotEmpty(session.x11Display)) return {};
  // No compositor frames for Wayland clients, or no compositor that
  // answers: the X server is there, and there the compositor draws the
  // frame from the window's hints. Qt's own frame, on Qt 6.4 and 6.8 alike,
  // offers to maximize the fixed window and cuts the notice's title short
  // (the README's "On Wayland" weighs this against sharpness when scaled).
  // Should it not take the connection (a stale DISPLAY), Qt goes on to its
  // Wayland plugin rather than abort.
  return {{"QT_QPA_PLATFORM", "xcb;wayland"}};
}

}  // namespace calc
