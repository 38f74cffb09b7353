/*
 * Copies the start-up variables out of the environment, and judges such a copy without reading the
 * environment again.
 */
#include "app/SessionVariables.h"

#include <cstdlib>

namespace calc {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

SessionVariables SessionVariables::FromEnvironment() {
  // Filled by position: the order here must be the order of the members in SessionVariables.
  return {Variable("QT_QPA_PLATFORM"),
          Variable("XDG_SESSION_TYPE"),
          Variable("WAYLAND_DISPLAY"),
          Variable("WAYLAND_SOCKET"),
          Variable("XDG_RUNTIME_DIR"),
          Variable("DISPLAY"),
          Variable("QT_WAYLAND_DISABLE_WINDOWDECORATION"),
          Variable("QT_SCALE_FACTOR"),
          Variable("QT_SCREEN_SCALE_FACTORS"),
          Variable("QT_FONT_DPI"),
          Variable("FONTCONFIG_FILE")};
}

bool SetAndNotEmpty(const std::optional<std::string>& value) {
  return value && !value->empty();
}

bool IsWaylandSession(const SessionVariables& session) {
  // A WAYLAND_DISPLAY that is set but empty counts too; the session type must match exactly.
  return session.waylandDisplay || session.sessionType == "wayland";
}

}  // namespace calc
