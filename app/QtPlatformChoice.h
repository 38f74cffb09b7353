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
// It decides only: StartupPlan keeps a variable that the user set, and
// StartQt sets the rest.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionVariables.h"

namespace calc {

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

}  // namespace calc
