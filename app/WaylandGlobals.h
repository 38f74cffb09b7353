// Asks a Wayland compositor which global interfaces it offers, through
// libwayland-client: connect, get the registry, and wait for the answer to
// a sync, by which time every global has been announced. It binds nothing
// and creates no surface: the connection is closed again before the
// toolkit makes its own. It does not decide anything with the answer.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// How a probe of one socket ended.
struct WaylandProbeResult {
  enum class Outcome {
    kAnswered,        // globals holds what the compositor announced
    kNothingListens,  // no socket there, or nobody accepts on it
    kBroken,    // the compositor reported an error, hung up or sent garbage
    kNoAnswer,  // it took the connection but had not answered at the deadline
  };
  Outcome outcome;
  // The interface names announced, in the compositor's order.
  std::vector<std::string> globals;

  bool operator==(const WaylandProbeResult&) const = default;
};

// Connects to the socket at path and lists the compositor's globals. One
// deadline, timeout from the start, bounds the whole exchange however the
// compositor spreads its answer. Each call asks anew: start-up asks once
// (StartupPlan). The probe opens the socket itself and hands libwayland
// that connection, so a connection handed over in WAYLAND_SOCKET, which
// libwayland would otherwise take and which belongs to the toolkit, is
// never touched.
WaylandProbeResult ProbeWayland(const std::string& path,
                                std::chrono::milliseconds timeout);

// The globals when the compositor answered in time; nullopt otherwise.
std::optional<std::vector<std::string>> ProbeWaylandGlobals(
    const std::string& path, std::chrono::milliseconds timeout);

// Where a client finds the compositor, as libwayland-client resolves it:
// WAYLAND_DISPLAY ("wayland-0" when unset) is a path of its own when it
// starts with "/", else a name inside XDG_RUNTIME_DIR. nullopt when the
// name is relative and there is no runtime directory.
std::optional<std::string> WaylandSocketPath(
    const std::optional<std::string>& waylandDisplay,
    const std::optional<std::string>& runtimeDir);

}  // namespace calc
