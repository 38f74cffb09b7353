#include "app/WaylandGlobals.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace calc {
namespace {

using Outcome = WaylandProbeResult::Outcome;

struct Listing {
  std::vector<std::string> globals;
  bool synced = false;
};

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface,
              std::uint32_t) {
  static_cast<Listing*>(data)->globals.emplace_back(interface);
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnSyncDone(void* data, wl_callback*, std::uint32_t) {
  static_cast<Listing*>(data)->synced = true;
}

constexpr wl_callback_listener kSyncListener = {OnSyncDone};

// libwayland reports a compositor's protocol error on stderr before it
// hands it back; the probe turns every failure into its outcome, and the
// user sees at most the program's own word about it.
void IgnoreLibraryMessage(const char*, va_list) {}

// The library's own handler for the toolkit's connection later on.
void PrintLibraryMessage(const char* format, va_list arguments) {
  std::vfprintf(stderr, format, arguments);
}

// Reads and dispatches events until the sync is answered, the connection
// fails or the deadline passes. The deadline is fixed before the first
// wait, so a compositor that trickles its answer gains no time by it.
Outcome AwaitSync(wl_display* display, const Listing& listing,
                  std::chrono::steady_clock::time_point deadline) {
  const int socket = wl_display_get_fd(display);
  while (!listing.synced) {
    // Events already queued are dispatched before waiting for more.
    if (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return Outcome::kBroken;
      continue;
    }
    short wanted = POLLIN;
    if (wl_display_flush(display) < 0) {
      if (errno != EAGAIN) {
        wl_display_cancel_read(display);
        return Outcome::kBroken;
      }
      wanted |= POLLOUT;  // the rest of the requests once the socket drains
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      wl_display_cancel_read(display);
      return Outcome::kNoAnswer;
    }
    pollfd ready{socket, wanted, 0};
    const int count = poll(&ready, 1, static_cast<int>(left.count()));
    if (count <= 0 || !(ready.revents & (POLLIN | POLLHUP | POLLERR))) {
      wl_display_cancel_read(display);
      if (count < 0 && errno != EINTR) return Outcome::kBroken;
      continue;  // interrupted, only writable, or the deadline (checked above)
    }
    if (wl_display_read_events(display) < 0) return Outcome::kBroken;
    if (wl_display_dispatch_pending(display) < 0) return Outcome::kBroken;
    // Hung up: what it sent before has been read, and it will send no more.
    // (Some versions of libwayland keep a message cut short in their
    // buffer and report nothing.)
    if (!listing.synced && (ready.revents & (POLLHUP | POLLERR))) {
      return Outcome::kBroken;
    }
  }
  return Outcome::kAnswered;
}

// A stream connected to the compositor's socket, as libwayland-client
// connects; -1 where nothing accepts there or the path cannot be a socket
// address.
int ConnectedSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return -1;
  path.copy(address.sun_path, path.size());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  int connected;
  do {
    connected = connect(socket, reinterpret_cast<const sockaddr*>(&address),
                        sizeof(address));
  } while (connected < 0 && errno == EINTR);
  if (connected < 0) {
    close(socket);
    return -1;
  }
  return socket;
}

}  // namespace

WaylandProbeResult ProbeWayland(const std::string& path,
                                std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  WaylandProbeResult result{Outcome::kNothingListens, {}};
  const int socket = ConnectedSocket(path);
  if (socket < 0) return result;
  wl_log_set_handler_client(IgnoreLibraryMessage);
  // The display takes the socket over and closes it on disconnecting.
  wl_display* display = wl_display_connect_to_fd(socket);
  if (display) {
    Listing listing;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &listing);
    // The compositor answers requests in order, so every global has been
    // announced by the time the sync is done.
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &kSyncListener, &listing);
    result.outcome = AwaitSync(display, listing, deadline);
    if (result.outcome == Outcome::kAnswered) {
      result.globals = std::move(listing.globals);
    }
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
  } else {
    close(socket);
  }
  wl_log_set_handler_client(PrintLibraryMessage);
  return result;
}

std::optional<std::vector<std::string>> ProbeWaylandGlobals(
    const std::string& path, std::chrono::milliseconds timeout) {
  auto result = ProbeWayland(path, timeout);
  if (result.outcome != Outcome::kAnswered) return std::nullopt;
  return std::move(result.globals);
}

std::optional<std::string> WaylandSocketPath(
    const std::optional<std::string>& waylandDisplay,
    const std::optional<std::string>& runtimeDir) {
  const std::string name = waylandDisplay.value_or("wayland-0");
  if (name.starts_with('/')) return name;
  if (!runtimeDir || runtimeDir->empty()) return std::nullopt;
  return *runtimeDir + "/" + name;
}

}  // namespace calc
