// The environment as start-up finds it, read once into a value before
// anything is decided: every later step decides from this value, and the
// one step that hands the decisions to Qt (StartQt) is the only one that
// changes the environment.
#pragma once

#include <optional>
#include <string>

namespace calc {

// The variables that start-up reads; nullopt is unset.
struct SessionVariables {
  std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
  std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> waylandSocket;   // WAYLAND_SOCKET
  std::optional<std::string> runtimeDir;      // XDG_RUNTIME_DIR
  std::optional<std::string> x11Display;      // DISPLAY
  // QT_WAYLAND_DISABLE_WINDOWDECORATION
  std::optional<std::string> waylandDecoration;
  std::optional<std::string> scaleFactor;         // QT_SCALE_FACTOR
  std::optional<std::string> screenScaleFactors;  // QT_SCREEN_SCALE_FACTORS
  std::optional<std::string> fontDpi;             // QT_FONT_DPI
  std::optional<std::string> fontConfigFile;      // FONTCONFIG_FILE

  static SessionVariables FromEnvironment();
};

// Whether a variable counts as set: Qt takes an empty one as unset.
bool SetAndNotEmpty(const std::optional<std::string>& value);

// Qt takes its Wayland plugin first on these signs, and only then.
bool IsWaylandSession(const SessionVariables& session);

// A change to make to the environment before Qt reads it: a value to set,
// or nullopt to take the variable out.
struct EnvironmentChange {
  std::string name;
  std::optional<std::string> value;
  bool operator==(const EnvironmentChange&) const = default;
};

}  // namespace calc
