/*
 * Builds Wayland events as raw bytes and plays them to a client over a real Unix socket. Words
 * make up strings and messages, and messages make up an announcement of globals that ends with the
 * sync's done event. The bytes go out either through a connected socket pair that the test steers
 * itself, or through a socket file served by a thread, whose one client gets the prepared answer.
 */
#include "FakeCompositor.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace calc::test {

std::string WireWord(std::uint32_t word) {
  std::string bytes(sizeof word, '\0');
  std::memcpy(bytes.data(), &word, sizeof word);
  return bytes;
}

std::string WireMessage(std::uint32_t object, std::uint16_t opcode,
                        std::string_view arguments) {
  const auto size = static_cast<std::uint32_t>(8 + arguments.size());
  // The size counts the 8 header bytes and sits above the opcode: a 4-byte argument with opcode 0
  // gives size 12 and the word 0x000C0000.
  return WireWord(object) + WireWord(size << 16 | opcode) +
         std::string(arguments);
}

std::string WireString(std::string_view text) {
  std::string bytes = WireWord(static_cast<std::uint32_t>(text.size() + 1));
  bytes += text;
  bytes += '\0';
  // Rounds up to whole words: "wl_shm" takes 4 + 7 bytes, 11 in all, padded to 12, while the
  // length word stays 7.
  bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
  return bytes;
}

std::string GlobalEvent(std::uint32_t name, std::string_view interface) {
  return WireMessage(2, 0,
                     WireWord(name) + WireString(interface) + WireWord(1));
}

std::string SyncDoneEvent() { return WireMessage(3, 0, WireWord(1)); }

std::string AnnouncingAll(const std::vector<std::string>& interfaces) {
  std::string bytes;
  std::uint32_t name = 1;
  for (const auto& interface : interfaces)
    bytes += GlobalEvent(name++, interface);
  return bytes + SyncDoneEvent();
}

SocketPair::SocketPair() {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) {
    throw std::runtime_error("socketpair failed");
  }
}

SocketPair::~SocketPair() {
  for (int fd : fds_) {
    if (fd >= 0) close(fd);
  }
}

void SocketPair::Send(std::string_view bytes) const {
  if (send(fds_[1], bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("send to the client failed");
  }
}

void SocketPair::HangUp() {
  close(fds_[1]);
  fds_[1] = -1;
}

std::string SocketPair::ReadAvailable() const {
  std::string bytes;
  pollfd readable{fds_[1], POLLIN, 0};
  // The zero timeout takes only what has already arrived. After a hang-up poll keeps reporting the
  // socket, so the loop then ends on recv's 0.
  while (poll(&readable, 1, 0) == 1) {
    char chunk[256];
    const ssize_t got = recv(fds_[1], chunk, sizeof chunk, 0);
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

namespace {

std::filesystem::path MakeDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "wayland-probe-XXXXXX")
          .string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  return pattern;
}

}  // namespace

ListeningCompositor::ListeningCompositor(std::string answer)
    : directory_(MakeDirectory()), path_(directory_ / "wayland-test") {
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path_.c_str());
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) !=
          0 ||
      listen(listener_, 1) != 0) {
    throw std::runtime_error("cannot listen on " + path_.string());
  }
  thread_ = std::thread([this, answer = std::move(answer)] {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    char ignored[64];
    while (recv(client, ignored, sizeof ignored, 0) > 0) {
    }
    close(client);
  });
}

ListeningCompositor::~ListeningCompositor() {
  // Wakes the accept of a compositor that no client reached.
  shutdown(listener_, SHUT_RDWR);
  // Joining before close keeps the thread from using a closed descriptor. A connected client must
  // have hung up by now, or this waits for it.
  thread_.join();
  close(listener_);
  std::filesystem::remove_all(directory_);
}

}  // namespace calc::test
