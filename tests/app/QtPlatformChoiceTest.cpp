// Which Qt platform the program asks for in the sessions that it meets, and
// that the user's own choice is left alone.
#include <gtest/gtest.h>

#include <string>

#include "app/QtPlatformChoice.h"

namespace calc {
namespace {

using Globals = std::optional<std::vector<std::string>>;

// No name here offers window frames drawn by the compositor. With an X server present, this list
// leads to the "xcb;wayland" choice below.
const std::vector<std::string> kGnomeGlobals = {
    "wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat", "wl_output"};
// The two decoration names are what set this list apart from the GNOME one in its outcome. They
// always appear together here, so no case shows what either would do alone.
const std::vector<std::string> kKdeGlobals = {
    "wl_compositor", "wl_shm", "xdg_wm_base", "zxdg_decoration_manager_v1",
    "org_kde_kwin_server_decoration_manager"};

// The base session for most cases: Wayland with an X server beside it, no platform chosen by the
// user and no connection handed over. Each case then alters only what it is about, so a different
// result can be traced to that change.
SessionVariables WaylandDesktop() {
  SessionVariables session;
  session.sessionType = "wayland";
  session.waylandDisplay = "wayland-0";
  session.runtimeDir = "/run/user/1000";
  session.x11Display = ":0";
  return session;
}

// A session that is not Wayland's: only these two variables may be set.
SessionVariables OtherDesktop(std::optional<std::string> sessionType,
                              std::optional<std::string> x11Display) {
  // Everything not assigned below keeps its default, so no Wayland display or runtime directory is
  // given.
  SessionVariables session;
  session.sessionType = std::move(sessionType);
  session.x11Display = std::move(x11Display);
  return session;
}

// The change receives the session by reference and edits a fresh copy, so one case can't leak into
// the next.
template <typename Change>
SessionVariables WaylandDesktopWith(Change change) {
  SessionVariables session = WaylandDesktop();
  change(session);
  return session;
}

TEST(QtPlatformChoice, ChoiceInEachSession) {
  // An empty list means that no environment variable is to be set.
  const std::vector<QtVariable> unchanged;
  // Xwayland first, and Qt's Wayland plugin should the X server fail.
  const std::vector<QtVariable> xcb = {{"QT_QPA_PLATFORM", "xcb;wayland"}};
  // Wayland with the compositor's frame, and none readied by Qt.
  const std::vector<QtVariable> serverFrame = {
      {"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}};
  // Expecting no path means the probe must not be called at all, not that it fails.
  const std::optional<std::string> noProbe;
  // The runtime directory joined with the display name. The same path is expected when
  // WAYLAND_DISPLAY is unset, so "wayland-0" is also the default name.
  const std::string defaultSocket = "/run/user/1000/wayland-0";
  struct Case {
    const char* what;
    SessionVariables session;
    // What the probe returns if it is called; nullopt stands for a compositor that gave no answer.
    // Rows that expect no probe still carry a list. For the user's "xcb" it is the KDE one, which
    // would lead to another result if it were consulted.
    Globals compositorAnswer;
    std::vector<QtVariable> expected;
    std::optional<std::string> probedPath;
  };
  const Case cases[] = {
      {"GNOME or weston: no frames for Wayland clients", WaylandDesktop(),
       kGnomeGlobals, xcb, defaultSocket},
      {"KDE draws frames for Wayland clients", WaylandDesktop(), kKdeGlobals,
       serverFrame, defaultSocket},
      {"KDE without Xwayland",
       WaylandDesktopWith([](auto& s) { s.x11Display.reset(); }), kKdeGlobals,
       serverFrame, defaultSocket},
      {"the compositor does not answer", WaylandDesktop(), std::nullopt, xcb,
       defaultSocket},
      {"only XDG_SESSION_TYPE tells: the default socket",
       WaylandDesktopWith([](auto& s) { s.waylandDisplay.reset(); }),
       kGnomeGlobals, xcb, defaultSocket},
      {"only WAYLAND_DISPLAY tells", WaylandDesktopWith([](auto& s) {
         s.sessionType.reset();
         // A name other than the default, so the expected path shows that the variable was really
         // read.
         s.waylandDisplay = "wayland-1";
       }),
       kGnomeGlobals, xcb, std::string("/run/user/1000/wayland-1")},
      {"a socket given by its path",
       WaylandDesktopWith([](auto& s) { s.waylandDisplay = "/tmp/wl"; }),
       kKdeGlobals, serverFrame, std::string("/tmp/wl")},
      {"no runtime directory to find the socket in",
       WaylandDesktopWith([](auto& s) { s.runtimeDir.reset(); }), kKdeGlobals,
       xcb, noProbe},
      {"no X server: Qt's Wayland frame is the only one",
       WaylandDesktopWith([](auto& s) { s.x11Display.reset(); }), kGnomeGlobals,
       unchanged, defaultSocket},
      {"an empty DISPLAY is no X server",
       WaylandDesktopWith([](auto& s) { s.x11Display = ""; }), kGnomeGlobals,
       unchanged, defaultSocket},
      {"the user chose wayland",
       WaylandDesktopWith([](auto& s) { s.qtPlatform = "wayland"; }),
       kGnomeGlobals, unchanged, noProbe},
      {"the user chose xcb",
       WaylandDesktopWith([](auto& s) { s.qtPlatform = "xcb"; }), kKdeGlobals,
       unchanged, noProbe},
      {"an empty QT_QPA_PLATFORM is no choice: Qt ignores it too",
       WaylandDesktopWith([](auto& s) { s.qtPlatform = ""; }), kGnomeGlobals,
       xcb, defaultSocket},
      {"a connection handed over in WAYLAND_SOCKET is Qt's",
       WaylandDesktopWith([](auto& s) { s.waylandSocket = "3"; }),
       kGnomeGlobals, unchanged, noProbe},
      {"an X11 session", OtherDesktop("x11", ":0"), kGnomeGlobals, unchanged,
       noProbe},
      {"a bare X server, nothing else set", OtherDesktop(std::nullopt, ":5"),
       kGnomeGlobals, unchanged, noProbe},
      {"a text console", OtherDesktop("tty", std::nullopt), kGnomeGlobals,
       unchanged, noProbe},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a path from an earlier case can't pass for a probe in this
    // one.
    std::optional<std::string> probed;
    // The lambda takes the place of the real socket probe: it notes the path it was asked for and
    // returns the prepared answer, so the test needs no running compositor.
    const auto choice =
        ChooseQtPlatform(c.session, [&](const std::string& path) {
          probed = path;
          return c.compositorAnswer;
        });
    // Compares the whole list, so an extra variable fails as well as a missing one.
    EXPECT_EQ(choice, c.expected) << c.what;
    EXPECT_EQ(probed, c.probedPath) << c.what << ": the socket probed";
  }
}

}  // namespace
}  // namespace calc
