// Picks the Qt platform plugin before the QApplication exists, so that the
// window gets a frame that follows its flags: no maximize button, no
// resizing, and the notice's whole title.
//
// Qt's Wayland plugin draws its own frame where the compositor offers none
// (GNOME, weston), and that frame shows a maximize button on a fixed-size
// window and cuts the notice's title short. Through Xwayland the
// compositor draws the frame from the window's X11 hints, which is right.
// So on a Wayland session the program takes Xwayland unless the compositor
// draws frames for Wayland clients (it offers zxdg_decoration_manager_v1,
// as KDE's does); there it keeps Wayland and tells Qt not to ready a frame
// of its own. Nothing is changed where the user set QT_QPA_PLATFORM.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// The environment variables that the choice reads; nullopt is unset.
struct SessionVariables {
  std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
  std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> waylandSocket;   // WAYLAND_SOCKET
  std::optional<std::string> runtimeDir;      // XDG_RUNTIME_DIR
  std::optional<std::string> x11Display;      // DISPLAY

  static SessionVariables FromEnvironment();
};

// Whether a variable counts as set: Qt takes an empty one as unset.
bool SetAndNotEmpty(const std::optional<std::string>& value);

// Qt takes its Wayland plugin first on these signs, and only then.
bool IsWaylandSession(const SessionVariables& session);

// An environment variable for Qt to read when the QApplication is created.
struct QtVariable {
  std::string name;
  std::string value;
  bool operator==(const QtVariable&) const = default;
};

// Lists the compositor's globals at a socket path (ProbeWaylandGlobals).
using WaylandProbe =
    std::function<std::optional<std::vector<std::string>>(const std::string&)>;

// The variables to set for this session; none where Qt's own choice stands.
std::vector<QtVariable> ChooseQtPlatform(const SessionVariables& session,
                                         const WaylandProbe& probe);

// How long a compositor gets to list its globals: this only bounds the wait
// on a stuck one, as a working one answers long before.
inline constexpr std::chrono::milliseconds kWaylandProbeTimeout{1000};

// Reads the environment, probes the compositor where that matters and sets
// the chosen variables, keeping any that the user set. Call before creating
// the QApplication.
void ChooseQtPlatformForSession();

}  // namespace calc
