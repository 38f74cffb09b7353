#include "app/QtPlatformChoice.h"

#include <algorithm>
#include <cstdlib>

#include "app/WaylandGlobals.h"

namespace calc {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool SetAndNotEmpty(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// The protocol through which a compositor offers to draw the frames of
// Wayland clients; Qt's Wayland plugin asks for that where it is offered.
constexpr const char* kServerSideDecorations = "zxdg_decoration_manager_v1";

}  // namespace

SessionVariables SessionVariables::FromEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("XDG_SESSION_TYPE"),
          Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"),
          Variable("XDG_RUNTIME_DIR"), Variable("DISPLAY")};
}

std::optional<std::string> ChooseQtPlatform(const SessionVariables& session,
                                            const WaylandProbe& probe) {
  if (SetAndNotEmpty(session.qtPlatform)) return std::nullopt;
  // Qt takes the Wayland plugin first on these signs, and only then.
  const bool waylandSession =
      session.waylandDisplay || session.sessionType == "wayland";
  if (!waylandSession) return std::nullopt;
  // Without an X server (Xwayland) Qt's own frame is the only frame there is.
  if (!SetAndNotEmpty(session.x11Display)) return std::nullopt;
  // A connection handed over in WAYLAND_SOCKET can be taken only once, and
  // whoever started the program meant it for Qt.
  if (session.waylandSocket) return std::nullopt;

  const auto path =
      WaylandSocketPath(session.waylandDisplay, session.runtimeDir);
  const auto globals = path ? probe(*path) : std::nullopt;
  if (globals &&
      std::ranges::find(*globals, kServerSideDecorations) != globals->end()) {
    return std::nullopt;
  }
  // No compositor frames for Wayland clients, or no compositor that
  // answers: the X server is there, and there the compositor draws the
  // frame from the window's hints. Should it not take the connection (a
  // stale DISPLAY), Qt goes on to its Wayland plugin rather than abort.
  return "xcb;wayland";
}

void ChooseQtPlatformForSession() {
  const auto platform = ChooseQtPlatform(
      SessionVariables::FromEnvironment(), [](const auto& path) {
        return ProbeWaylandGlobals(path, kWaylandProbeTimeout);
      });
  // Qt reads the variable when the QApplication is created; the program
  // starts no other process that could inherit it.
  if (platform) setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
}

}  // namespace calc
