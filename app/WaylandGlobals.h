// Asks a Wayland compositor which global interfaces it offers, by speaking
// the two requests of the core protocol that this needs (wl_display's
// get_registry and sync) straight over its socket. It binds nothing and
// creates no surface: the connection is closed again before the toolkit
// makes its own. It does not decide anything with the answer.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The interface names that the compositor announced, in its order, once it
// has answered the sync; nullopt when it reported an error, hung up, sent
// something malformed or did not answer within the timeout. The descriptor
// is a connected stream socket; it stays open.
std::optional<std::vector<std::string>> ReadWaylandGlobals(
    int socket, std::chrono::milliseconds timeout);

// Connects to the socket at path and reads its globals as above; nullopt
// also when nothing listens there.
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
