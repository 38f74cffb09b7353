// The compositor's side of a Wayland connection, written out by hand: the
// bytes of the events that the start-up probe reads, and a socket pair or a
// listening socket to send them on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace calc::test {

// One message: the sender's object id, then size and opcode in one word,
// then the arguments; host byte order.
std::string WireMessage(std::uint32_t object, std::uint16_t opcode,
                        std::string_view arguments);
std::string WireWord(std::uint32_t word);
// A string argument: its length with the NUL, the bytes, padding to a word.
std::string WireString(std::string_view text);

// wl_registry (id 2) .global, and wl_callback (id 3) .done for the sync.
std::string GlobalEvent(std::uint32_t name, std::string_view interface);
std::string SyncDoneEvent();
std::string AnnouncingAll(const std::vector<std::string>& interfaces);

// A connected pair of stream sockets, closed on destruction.
class SocketPair {
 public:
  SocketPair();
  ~SocketPair();
  SocketPair(const SocketPair&) = delete;
  SocketPair& operator=(const SocketPair&) = delete;
  int client() const { return fds_[0]; }
  int compositor() const { return fds_[1]; }
  void Send(std::string_view bytes) const;
  void HangUp();  // closes the compositor's end
  std::string ReadAvailable() const;

 private:
  int fds_[2];
};

// A compositor listening on a socket file in a directory of its own, which
// sends its answer to the first client and then waits for it to hang up.
class ListeningCompositor {
 public:
  explicit ListeningCompositor(std::string answer);
  ~ListeningCompositor();
  ListeningCompositor(const ListeningCompositor&) = delete;
  ListeningCompositor& operator=(const ListeningCompositor&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path directory_;
  std::filesystem::path path_;
  int listener_ = -1;
  std::thread thread_;
};

}  // namespace calc::test
