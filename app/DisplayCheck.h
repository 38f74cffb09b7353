// What the program says, and when, where it cannot open its window: no X
// server and no Wayland compositor to show it on, or a platform that Qt
// cannot start. Decided before Qt starts and without it, so the tests need
// no display.
//
// Most such cases Qt finds itself, quickly, and then gives up; the program
// turns that into the lines below (QtStartGuard). One it does not find: a
// Wayland compositor that takes the connection and never answers holds
// Qt's Wayland plugin for ever. So where Qt would go to Wayland with nothing
// to fall back on, the compositor is asked first, within the probe's
// deadline.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/QtPlatformChoice.h"
#include "app/WaylandGlobals.h"

namespace calc {

// What the program learnt of the compositor at a socket before Qt started.
struct WaylandCheck {
  std::string path;
  WaylandProbeResult::Outcome outcome;
};

// The socket to ask before Qt starts: where Qt's first platform is Wayland
// (the user's QT_QPA_PLATFORM names it first, or it is unset on a Wayland
// session without DISPLAY) and the socket can be found. nullopt elsewhere:
// with an X server beside it the platform choice asks the compositor
// itself, and keeps Qt off a compositor that does not answer.
std::optional<std::string> WaylandSocketToCheck(const SessionVariables&);

// Whether Qt can still open the window after that check: the compositor
// answered, or nothing listens there and the user's QT_QPA_PLATFORM names
// another platform for Qt to try next.
bool QtCanGoOn(const SessionVariables&, WaylandProbeResult::Outcome);

// The lines to print when no window can be opened: what is missing, then
// what to do. wayland is the check made before Qt started, if one was.
std::vector<std::string> CannotOpenWindowMessage(
    const SessionVariables&, const std::optional<WaylandCheck>& wayland);

// Asks the compositor where WaylandSocketToCheck says so, and returns the
// message when Qt could not go on; check is set to what it learnt.
using WaylandOutcomeProbe =
    std::function<WaylandProbeResult::Outcome(const std::string&)>;
std::optional<std::vector<std::string>> CheckWaylandBeforeQt(
    const SessionVariables&, const WaylandOutcomeProbe& probe,
    std::optional<WaylandCheck>& check);

// After the platform choice: where it gave Qt Xwayland with Qt's Wayland
// plugin behind it (xcb;wayland) and the compositor did not answer or broke
// off, that plugin could only wait for ever or fail, should the X server
// not let the program in. Returns the list to give Qt instead, X alone, so
// that the program then ends with its message; nullopt to keep the choice.
// probe gives the compositor's answer, which the choice has already had;
// check is set to it.
std::optional<std::string> WithoutDeadWaylandFallback(
    const SessionVariables& beforeTheChoice,
    const std::optional<std::string>& chosenPlatform,
    const WaylandOutcomeProbe& probe, std::optional<WaylandCheck>& check);

}  // namespace calc
