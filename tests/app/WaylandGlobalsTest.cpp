// The probe against a compositor written out byte by byte: what it asks,
// which answers it reads as a list of globals and which it refuses.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "FakeCompositor.h"
#include "app/WaylandGlobals.h"

namespace calc {
namespace {

using namespace std::chrono_literals;
using test::AnnouncingAll;
using test::GlobalEvent;
using test::ListeningCompositor;
using test::SocketPair;
using test::SyncDoneEvent;
using test::WireMessage;
using test::WireString;
using test::WireWord;
using Globals = std::optional<std::vector<std::string>>;

constexpr auto kTimeout = 2000ms;

TEST(WaylandGlobals, AsksForTheRegistryThenASync) {
  // wl_display (id 1) get_registry (opcode 1) with the new id 2, then
  // sync (opcode 0) with the new id 3; each 12 bytes long.
  SocketPair pair;
  pair.Send(SyncDoneEvent());
  ReadWaylandGlobals(pair.client(), kTimeout);
  EXPECT_EQ(pair.ReadAvailable(),
            WireMessage(1, 1, WireWord(2)) + WireMessage(1, 0, WireWord(3)));
}

TEST(WaylandGlobals, ReadsTheAnswerOfACompositor) {
  const std::vector<std::string> none;
  struct Case {
    const char* what;
    std::string answer;
    Globals expected;
  };
  const Case cases[] = {
      {"globals in the order announced",
       AnnouncingAll(
           {"wl_compositor", "xdg_wm_base", "zxdg_decoration_manager_v1"}),
       std::vector<std::string>{"wl_compositor", "xdg_wm_base",
                                "zxdg_decoration_manager_v1"}},
      {"no globals at all", SyncDoneEvent(), none},
      {"names that fill their last word exactly, with and without padding",
       GlobalEvent(1, "abc") + GlobalEvent(2, "wl_shm") +
           GlobalEvent(3, "abcdefg") + SyncDoneEvent(),
       std::vector<std::string>{"abc", "wl_shm", "abcdefg"}},
      {"events for other objects are passed over",
       WireMessage(1, 1, WireWord(7)) + WireMessage(9, 0, "") +
           GlobalEvent(1, "wl_seat") + SyncDoneEvent(),
       std::vector<std::string>{"wl_seat"}},
      {"globals after the sync's answer are not waited for",
       GlobalEvent(1, "wl_output") + SyncDoneEvent() +
           GlobalEvent(2, "wl_late"),
       std::vector<std::string>{"wl_output"}},
      {"the compositor reports an error",
       WireMessage(1, 0, WireWord(1) + WireWord(0) + WireString("bad")),
       std::nullopt},
      {"a size shorter than a header", WireWord(2) + WireWord(4 << 16),
       std::nullopt},
      {"a size that is no whole number of words",
       WireWord(2) + WireWord(10 << 16) + "ab" + SyncDoneEvent(), std::nullopt},
      {"a string longer than its message",
       WireMessage(2, 0, WireWord(1) + WireWord(40) + "wl_s"), std::nullopt},
      {"a string without its NUL",
       WireMessage(2, 0, WireWord(1) + WireWord(4) + "abcd" + WireWord(1)) +
           SyncDoneEvent(),
       std::nullopt},
      {"an empty string where the interface goes",
       WireMessage(2, 0, WireWord(1) + WireWord(0) + WireWord(1)) +
           SyncDoneEvent(),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SocketPair pair;
    pair.Send(c.answer);
    EXPECT_EQ(ReadWaylandGlobals(pair.client(), kTimeout), c.expected)
        << c.what;
  }
}

TEST(WaylandGlobals, AnswerArrivingInPiecesIsPutTogether) {
  SocketPair pair;
  const std::string answer = AnnouncingAll({"wl_compositor", "wl_shm"});
  std::thread compositor([&] {
    for (char byte : answer) {
      pair.Send(std::string(1, byte));
      std::this_thread::sleep_for(100us);
    }
  });
  const auto globals = ReadWaylandGlobals(pair.client(), kTimeout);
  compositor.join();
  EXPECT_EQ(globals, (std::vector<std::string>{"wl_compositor", "wl_shm"}));
}

TEST(WaylandGlobals, GivesUpOnACompositorThatStopsShort) {
  struct Case {
    const char* what;
    std::string sent;
    bool hangUp;
  };
  const Case cases[] = {
      {"silent", "", false},
      {"globals but no answer to the sync", GlobalEvent(1, "wl_shm"), false},
      {"half a message", SyncDoneEvent().substr(0, 6), false},
      {"hangs up before the sync's answer", GlobalEvent(1, "wl_shm"), true},
      {"hangs up at once", "", true},
  };
  for (const auto& c : cases) {
    SocketPair pair;
    if (!c.sent.empty()) pair.Send(c.sent);
    if (c.hangUp) pair.HangUp();
    EXPECT_EQ(ReadWaylandGlobals(pair.client(), 50ms), std::nullopt) << c.what;
  }
}

TEST(WaylandGlobals, ProbesTheSocketAtAPath) {
  ListeningCompositor compositor(AnnouncingAll({"wl_compositor"}));
  EXPECT_EQ(ProbeWaylandGlobals(compositor.path(), kTimeout),
            (std::vector<std::string>{"wl_compositor"}));
}

TEST(WaylandGlobals, ProbeOfAPathWithoutACompositor) {
  const std::string directory =
      (std::filesystem::temp_directory_path() / "no-such-dir-for-wayland")
          .string();
  const Globals nothing = std::nullopt;
  EXPECT_EQ(ProbeWaylandGlobals(directory + "/wayland-0", kTimeout), nothing)
      << "nothing listens there";
  EXPECT_EQ(ProbeWaylandGlobals("/" + std::string(200, 'x'), kTimeout), nothing)
      << "longer than a socket address holds";
}

TEST(WaylandGlobals, SocketPathFromTheSessionVariables) {
  const auto unset = std::nullopt;
  struct Case {
    const char* what;
    std::optional<std::string> display, runtimeDir;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"a name in the runtime directory", "wayland-1", "/run/user/1000",
       "/run/user/1000/wayland-1"},
      {"no WAYLAND_DISPLAY: the default name", unset, "/run/user/1000",
       "/run/user/1000/wayland-0"},
      {"an absolute path stands for itself", "/tmp/compositor",
       "/run/user/1000", "/tmp/compositor"},
      {"an absolute path needs no runtime directory", "/tmp/compositor", unset,
       "/tmp/compositor"},
      {"a name without a runtime directory", "wayland-0", unset, unset},
      {"a name with an empty runtime directory", "wayland-0", "", unset},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WaylandSocketPath(c.display, c.runtimeDir), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace calc
