#include "app/WaylandGlobals.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace calc {
namespace {

// Object ids and opcodes of the core protocol (wayland.xml). The client
// picks the ids of the objects it creates; 1 is always the display.
constexpr std::uint32_t kDisplay = 1;
constexpr std::uint32_t kRegistry = 2;
constexpr std::uint32_t kSyncCallback = 3;
constexpr std::uint16_t kGetRegistryRequest = 1;
constexpr std::uint16_t kSyncRequest = 0;
constexpr std::uint16_t kDisplayErrorEvent = 0;
constexpr std::uint16_t kGlobalEvent = 0;
constexpr std::uint16_t kCallbackDoneEvent = 0;
constexpr std::size_t kHeaderSize = 8;

// Words travel in the host's byte order: both ends share one machine.
void PutWord(std::string& out, std::uint32_t word) {
  char bytes[sizeof word];
  std::memcpy(bytes, &word, sizeof word);
  out.append(bytes, sizeof word);
}

std::uint32_t WordAt(std::string_view bytes, std::size_t offset) {
  std::uint32_t word;
  std::memcpy(&word, bytes.data() + offset, sizeof word);
  return word;
}

// A request whose one argument is the id of a new object.
void PutRequest(std::string& out, std::uint32_t object, std::uint16_t opcode,
                std::uint32_t newId) {
  PutWord(out, object);
  PutWord(out, static_cast<std::uint32_t>((kHeaderSize + 4) << 16) | opcode);
  PutWord(out, newId);
}

bool SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// The interface name of a wl_registry.global event: the arguments are the
// global's name (a number), the interface (a string: length with its
// terminating NUL, then the bytes padded to whole words) and its version.
std::optional<std::string> GlobalInterface(std::string_view arguments) {
  if (arguments.size() < 8) return std::nullopt;
  const std::uint32_t length = WordAt(arguments, 4);
  const std::size_t padded = (std::size_t{length} + 3) / 4 * 4;
  if (length == 0 || padded > arguments.size() - 8) return std::nullopt;
  const std::string_view text = arguments.substr(8, length);
  if (text.back() != '\0') return std::nullopt;
  return std::string(text.substr(0, length - 1));
}

}  // namespace

std::optional<std::vector<std::string>> ReadWaylandGlobals(
    int socket, std::chrono::milliseconds timeout) {
  // The compositor answers requests in order, so every global has been
  // announced by the time the sync's callback is done.
  std::string requests;
  PutRequest(requests, kDisplay, kGetRegistryRequest, kRegistry);
  PutRequest(requests, kDisplay, kSyncRequest, kSyncCallback);
  if (!SendAll(socket, requests)) return std::nullopt;

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> globals;
  std::string received;
  for (;;) {
    // Take every whole message received so far.
    std::size_t offset = 0;
    while (received.size() - offset >= kHeaderSize) {
      const std::uint32_t object = WordAt(received, offset);
      const std::uint32_t sizeAndOpcode = WordAt(received, offset + 4);
      const std::size_t size = sizeAndOpcode >> 16;
      const std::uint16_t opcode = sizeAndOpcode & 0xffff;
      if (size < kHeaderSize || size % 4 != 0) return std::nullopt;
      if (received.size() - offset < size) break;
      const std::string_view arguments = std::string_view(received).substr(
          offset + kHeaderSize, size - kHeaderSize);
      if (object == kDisplay && opcode == kDisplayErrorEvent) {
        return std::nullopt;
      }
      if (object == kRegistry && opcode == kGlobalEvent) {
        auto interface = GlobalInterface(arguments);
        if (!interface) return std::nullopt;
        globals.push_back(std::move(*interface));
      }
      if (object == kSyncCallback && opcode == kCallbackDoneEvent) {
        return globals;
      }
      offset += size;
    }
    received.erase(0, offset);

    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{socket, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    received.append(chunk, static_cast<std::size_t>(got));
  }
}

std::optional<std::vector<std::string>> ProbeWaylandGlobals(
    const std::string& path, std::chrono::milliseconds timeout) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return std::nullopt;
  std::optional<std::vector<std::string>> globals;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address),
              sizeof address) == 0) {
    globals = ReadWaylandGlobals(socket, timeout);
  }
  close(socket);
  return globals;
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
