/*
 * Asks a Wayland compositor whether it answers before Qt would connect to it, and words the lines
 * to print when no window can open. CheckWaylandBeforeQt picks the socket, probes it, lets
 * QtCanGoOn judge the outcome and builds the message. WithoutDeadWaylandFallback probes in the
 * same way for the list xcb;wayland. Both store what they learnt in the caller's check; handed to
 * CannotOpenWindowMessage, it makes the Wayland reason precise.
 */
#include "app/DisplayCheck.h"

#include <algorithm>
#include <chrono>
#include <string_view>

namespace calc {
namespace {

using Outcome = WaylandProbeResult::Outcome;

// The platforms that the user's QT_QPA_PLATFORM lists, in Qt's order.
std::vector<std::string> UserPlatforms(const SessionVariables& session) {
  std::vector<std::string> platforms;
  if (!SetAndNotEmpty(session.qtPlatform)) return platforms;
  std::string_view rest = *session.qtPlatform;
  while (!rest.empty()) {
    const auto end = rest.find(';');
    // Empty pieces are dropped: ";xcb;" gives xcb alone, and semicolons alone give an empty list,
    // which the callers treat like an unset variable.
    if (end != 0) platforms.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return platforms;
}

bool IsWayland(const std::string& platform) {
  return platform.starts_with("wayland");
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string XPart(const SessionVariables& session) {
  if (!SetAndNotEmpty(session.x11Display)) return "DISPLAY is not set";
  return "no X server lets it in at DISPLAY=" + Quoted(*session.x11Display);
}

std::string WaylandPart(const SessionVariables& session,
                        const std::optional<WaylandCheck>& check) {
  // A connection handed over in WAYLAND_SOCKET is enough without a Wayland session, so this answer
  // needs both to be absent.
  if (!IsWaylandSession(session) && !session.waylandSocket) {
    return "WAYLAND_DISPLAY is not set";
  }
  if (session.waylandSocket) {
    return "Qt could not use the Wayland connection in WAYLAND_SOCKET";
  }
  const auto path =
      WaylandSocketPath(session.waylandDisplay, session.runtimeDir);
  if (!path) {
    return "WAYLAND_DISPLAY=" +
           Quoted(session.waylandDisplay.value_or("wayland-0")) +
           " is looked for in XDG_RUNTIME_DIR, which is not set";
  }
  const std::string where = "the Wayland compositor at " + *path;
  // Without a check the compositor was not asked, so the text claims no more than that Qt failed.
  if (!check) return "Qt could not connect to " + where;
  switch (check->outcome) {
    case Outcome::kNothingListens:
      return "no Wayland compositor listens at " + *path;
    case Outcome::kBroken:
      return where + " broke off the connection";
    case Outcome::kNoAnswer: {
      const auto seconds =
          std::chrono::duration<double>(kWaylandProbeTimeout).count();
      // Adding 0.5 before the cast rounds to the nearest second: 1000 ms becomes 1.5 and is cut to
      // 1.
      return where + " did not answer within " +
             std::to_string(static_cast<int>(seconds + 0.5)) + " s";
    }
    case Outcome::kAnswered:
      break;
  }
  return "Qt could not connect to " + where;
}

}  // namespace

std::optional<std::string> WaylandSocketToCheck(
    const SessionVariables& session) {
  // A connection handed over in WAYLAND_SOCKET can be taken only once.
  if (session.waylandSocket) return std::nullopt;
  const auto platforms = UserPlatforms(session);
  // Only the first platform counts: "wayland;xcb" is probed, "xcb;wayland" is not. With no list, a
  // set DISPLAY rules the probe out.
  const bool waylandFirst =
      platforms.empty()
          ? IsWaylandSession(session) && !SetAndNotEmpty(session.x11Display)
          : IsWayland(platforms.front());
  if (!waylandFirst) return std::nullopt;
  return WaylandSocketPath(session.waylandDisplay, session.runtimeDir);
}

bool QtCanGoOn(const SessionVariables& session, Outcome outcome) {
  if (outcome == Outcome::kAnswered) return true;
  // Qt's Wayland plugin gives up at once where nothing listens, and goes on
  // to the next platform; one that answers badly or not at all ends it.
  return outcome == Outcome::kNothingListens &&
         UserPlatforms(session).size() > 1;
}

std::vector<std::string> CannotOpenWindowMessage(
    const SessionVariables& session,
    const std::optional<WaylandCheck>& wayland) {
  const auto platforms = UserPlatforms(session);
  // Where the user named platforms, only those that Qt tried are told of.
  const auto tried = [&](auto isIt) {
    return platforms.empty() || std::ranges::any_of(platforms, isIt);
  };
  // Ends up with at least one reason: without a user list both the X and the Wayland part are
  // added, and with one the QT_QPA_PLATFORM reason comes first.
  std::vector<std::string> reasons;
  std::string todo =
      "Start it from a desktop session, or set DISPLAY (X11) or "
      "WAYLAND_DISPLAY (Wayland) to a running one.";
  if (!platforms.empty()) {
    reasons.push_back("the platform that QT_QPA_PLATFORM=" +
                      Quoted(*session.qtPlatform) + " asks for cannot start");
    todo = "Unset QT_QPA_PLATFORM to let the program choose. " + todo;
  }
  if (tried([](const std::string& p) { return p == "xcb"; })) {
    reasons.push_back(XPart(session));
  }
  if (tried(IsWayland)) reasons.push_back(WaylandPart(session, wayland));
  // This pair can match only where QT_QPA_PLATFORM lists nothing, as its own reason would
  // otherwise stand first.
  if (reasons == std::vector<std::string>{"DISPLAY is not set",
                                          "WAYLAND_DISPLAY is not set"}) {
    reasons = {"neither DISPLAY nor WAYLAND_DISPLAY is set"};
  }
  std::string missing = "moravint-calculator: cannot open its window: ";
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) missing += i + 1 == reasons.size() ? ", and " : ", ";
    missing += reasons[i];
  }
  // What is missing must stay the first line: QtStartGuard inserts the libraries' line right
  // behind the first one it is given.
  return {missing + ".", todo};
}

std::optional<std::vector<std::string>> CheckWaylandBeforeQt(
    const SessionVariables& session, const WaylandOutcomeProbe& probe,
    std::optional<WaylandCheck>& check) {
  const auto path = WaylandSocketToCheck(session);
  if (!path) return std::nullopt;
  // Stored before the verdict, so the caller keeps the answer even when Qt may go on.
  check = WaylandCheck{*path, probe(*path)};
  if (QtCanGoOn(session, check->outcome)) return std::nullopt;
  return CannotOpenWindowMessage(session, check);
}

std::optional<std::string> WithoutDeadWaylandFallback(
    const SessionVariables& beforeTheChoice,
    const std::optional<std::string>& chosenPlatform,
    const WaylandOutcomeProbe& probe, std::optional<WaylandCheck>& check) {
  // These must be the variables from before the choice: the choice itself sets QT_QPA_PLATFORM,
  // which would then pass for the user's own setting.
  if (SetAndNotEmpty(beforeTheChoice.qtPlatform) ||
      chosenPlatform != "xcb;wayland" || beforeTheChoice.waylandSocket) {
    return std::nullopt;
  }
  const auto path = WaylandSocketPath(beforeTheChoice.waylandDisplay,
                                      beforeTheChoice.runtimeDir);
  if (!path) return std::nullopt;
  check = WaylandCheck{*path, probe(*path)};
  // Where nothing listens the Wayland plugin gives up at once, so the list can stay, as it can
  // after an answer.
  if (check->outcome != Outcome::kNoAnswer &&
      check->outcome != Outcome::kBroken) {
    return std::nullopt;
  }
  return "xcb";
}

}  // namespace calc
