// When the program refuses to start Qt, which socket it asks first, and
// what it tells the user where no window can be opened.
#include <gtest/gtest.h>

#include "app/DisplayCheck.h"

namespace calc {
namespace {

using Outcome = WaylandProbeResult::Outcome;

// Fixes runtimeDir, so "wayland-0" leads to /run/user/1000/wayland-0. An unset value and an empty
// one stay distinct: a row below passes "" for DISPLAY to show that it counts as no X server.
SessionVariables Session(std::optional<std::string> qtPlatform,
                         std::optional<std::string> waylandDisplay,
                         std::optional<std::string> x11Display) {
  SessionVariables session;
  session.qtPlatform = std::move(qtPlatform);
  session.waylandDisplay = std::move(waylandDisplay);
  session.x11Display = std::move(x11Display);
  session.runtimeDir = "/run/user/1000";
  return session;
}

// Runs CheckWaylandBeforeQt on each session with a fake probe that records the path it is given
// and returns the row's outcome, so no socket is opened. A row fixes whether and where the
// compositor is asked and whether the start is refused.
TEST(DisplayCheck, AsksTheCompositorOnlyWhereQtWouldWaitOnIt) {
  const std::optional<std::string> unset;
  const std::string socket = "/run/user/1000/wayland-0";
  struct Case {
    const char* what;
    SessionVariables session;
    // What the fake probe returns. Where probed is unset the probe must not run, so the kNoAnswer
    // in those rows must have no effect.
    Outcome outcome;
    std::optional<std::string> probed;
    bool refused;
  };
  // Equal sessions are repeated with different outcomes to show where the line runs. With Wayland
  // alone, kNothingListens is refused, as no other platform is left to try; with "wayland;xcb" the
  // same outcome passes because Qt goes on to xcb, yet kNoAnswer is refused since Qt would wait on
  // the first entry.
  const Case cases[] = {
      {"Wayland alone, the compositor answers",
       Session(unset, "wayland-0", unset), Outcome::kAnswered, socket, false},
      {"Wayland alone, silent compositor", Session(unset, "wayland-0", unset),
       Outcome::kNoAnswer, socket, true},
      {"Wayland alone, broken compositor", Session(unset, "wayland-0", unset),
       Outcome::kBroken, socket, true},
      {"Wayland alone, no socket", Session(unset, "wayland-0", unset),
       Outcome::kNothingListens, socket, true},
      {"an empty DISPLAY is no X server", Session(unset, "wayland-0", ""),
       Outcome::kNoAnswer, socket, true},
      {"X beside it: the platform choice asks, and takes X",
       Session(unset, "wayland-0", ":0"), Outcome::kNoAnswer, unset, false},
      {"no Wayland at all: Qt finds out itself", Session(unset, unset, unset),
       Outcome::kNoAnswer, unset, false},
      {"the user's wayland, silent compositor",
       Session("wayland", "wayland-0", ":0"), Outcome::kNoAnswer, socket, true},
      {"the user's wayland;xcb, nothing listens: Qt goes on to xcb",
       Session("wayland;xcb", "wayland-0", ":0"), Outcome::kNothingListens,
       socket, false},
      {"the user's wayland;xcb, silent compositor: Qt would wait on it",
       Session("wayland;xcb", "wayland-0", ":0"), Outcome::kNoAnswer, socket,
       true},
      {"the user's wayland-egl is Wayland too",
       Session("wayland-egl", "wayland-0", unset), Outcome::kBroken, socket,
       true},
      {"the user's xcb: Wayland is not asked",
       Session("xcb", "wayland-0", unset), Outcome::kNoAnswer, unset, false},
      {"a bogus platform: Qt finds out itself",
       Session("bogus", "wayland-0", unset), Outcome::kNoAnswer, unset, false},
  };
  for (const auto& c : cases) {
    std::optional<std::string> probed;
    std::optional<WaylandCheck> check;
    const auto refusal = CheckWaylandBeforeQt(
        c.session,
        [&](const std::string& path) {
          probed = path;
          return c.outcome;
        },
        check);
    EXPECT_EQ(probed, c.probed) << c.what;
    EXPECT_EQ(refusal.has_value(), c.refused) << c.what;
    // The check is filled exactly when the probe ran, also where the compositor answered and
    // nothing is refused; CannotOpenWindowMessage takes the same type to say what was learned.
    EXPECT_EQ(check.has_value(), c.probed.has_value()) << c.what;
  }

  // The table above shows this session leading to a socket, so the one variable changed in each
  // copy is what makes the result nullopt.
  SessionVariables handedOver = Session(unset, "wayland-0", unset);
  handedOver.waylandSocket = "3";
  EXPECT_EQ(WaylandSocketToCheck(handedOver), std::nullopt)
      << "a connection handed over in WAYLAND_SOCKET is Qt's to take";
  SessionVariables noRuntimeDir = Session(unset, "wayland-0", unset);
  noRuntimeDir.runtimeDir.reset();
  EXPECT_EQ(WaylandSocketToCheck(noRuntimeDir), std::nullopt)
      << "no socket to ask: Qt fails at once";
}

// The table expects the fallback in "xcb;wayland" to be dropped for kNoAnswer and kBroken, where
// Qt could get stuck on it, and to be kept for kAnswered and kNothingListens.
TEST(DisplayCheck, LeavesQtXAloneWhereItsWaylandFallbackCannotWork) {
  const std::optional<std::string> unset;
  // An empty result means that the earlier choice stands; a value takes its place.
  const std::optional<std::string> keep;
  const std::optional<std::string> xAlone = "xcb";
  struct Case {
    const char* what;
    SessionVariables session;
    std::optional<std::string> chosen;
    Outcome outcome;
    std::optional<std::string> expected;
  };
  // The first and the last row differ only in session.qtPlatform: the same list and the same
  // silence give "xcb" when the program chose the list, but no change when the user did.
  const Case cases[] = {
      {"a silent compositor behind Xwayland", Session(unset, "wayland-0", ":0"),
       "xcb;wayland", Outcome::kNoAnswer, xAlone},
      {"a broken compositor behind Xwayland", Session(unset, "wayland-0", ":0"),
       "xcb;wayland", Outcome::kBroken, xAlone},
      {"a compositor that answered stays the fallback",
       Session(unset, "wayland-0", ":0"), "xcb;wayland", Outcome::kAnswered,
       keep},
      {"no socket: Qt's Wayland plugin fails at once",
       Session(unset, "wayland-0", ":0"), "xcb;wayland",
       Outcome::kNothingListens, keep},
      {"the choice kept Wayland", Session(unset, "wayland-0", ":0"), unset,
       Outcome::kAnswered, keep},
      {"the user's own list", Session("xcb;wayland", "wayland-0", ":0"),
       "xcb;wayland", Outcome::kNoAnswer, keep},
  };
  for (const auto& c : cases) {
    std::optional<WaylandCheck> check;
    EXPECT_EQ(WithoutDeadWaylandFallback(
                  c.session, c.chosen,
                  [&](const std::string&) { return c.outcome; }, check),
              c.expected)
        << c.what;
  }
}

TEST(DisplayCheck, TellsWhatIsMissingAndWhatToDo) {
  const std::optional<std::string> unset;
  const std::optional<WaylandCheck> notAsked;
  // Stands for a probe made before the message is written; its path matches the "wayland-0" of the
  // rows that use it. Rows in which no probe took place pass notAsked.
  const auto asked = [](Outcome outcome) {
    return std::optional<WaylandCheck>(
        WaylandCheck{"/run/user/1000/wayland-0", outcome});
  };
  SessionVariables noRuntimeDir = Session(unset, "wayland-9", unset);
  noRuntimeDir.runtimeDir.reset();
  struct Case {
    const char* what;
    SessionVariables session;
    std::optional<WaylandCheck> wayland;
    std::vector<std::string> said;     // in the first line
    std::vector<std::string> notSaid;  // in no line
  };
  // The forbidden parts are plain substrings: "DISPLAY=" in the "bogus" row also rules out
  // "WAYLAND_DISPLAY=", so neither variable's value may be quoted there.
  const Case cases[] = {
      {"no display at all",
       Session(unset, unset, unset),
       notAsked,
       {"neither DISPLAY nor WAYLAND_DISPLAY is set"},
       {"QT_QPA_PLATFORM"}},
      {"an X server that is not there or refuses",
       Session(unset, unset, ":99"),
       notAsked,
       {"no X server lets it in at DISPLAY=\":99\""},
       {"QT_QPA_PLATFORM"}},
      {"no socket",
       Session(unset, "wayland-0", unset),
       asked(Outcome::kNothingListens),
       {"DISPLAY is not set",
        "no Wayland compositor listens at /run/user/1000/wayland-0"},
       {}},
      {"a silent compositor",
       Session(unset, "wayland-0", unset),
       asked(Outcome::kNoAnswer),
       {"the Wayland compositor at /run/user/1000/wayland-0 did not answer "
        "within 1 s"},
       {}},
      {"a broken compositor",
       Session(unset, "wayland-0", unset),
       asked(Outcome::kBroken),
       {"broke off the connection"},
       {}},
      {"a name but no runtime directory",
       noRuntimeDir,
       notAsked,
       {"WAYLAND_DISPLAY=\"wayland-9\"", "XDG_RUNTIME_DIR, which is not set"},
       {}},
      {"a platform Qt does not have",
       Session("bogus", unset, ":0"),
       notAsked,
       {"the platform that QT_QPA_PLATFORM=\"bogus\" asks for cannot start"},
       {"DISPLAY=", "WAYLAND_DISPLAY is"}},
      {"the user's xcb without DISPLAY",
       Session("xcb", "wayland-0", unset),
       notAsked,
       {"QT_QPA_PLATFORM=\"xcb\"", "DISPLAY is not set"},
       {"Wayland compositor"}},
  };
  for (const auto& c : cases) {
    const auto lines = CannotOpenWindowMessage(c.session, c.wayland);
    // lines[0] and lines.back() below need a non-empty vector, so this is an ASSERT; it ends the
    // whole test at the failing row, while the EXPECT checks let the later rows run.
    ASSERT_GE(lines.size(), 2u) << c.what;
    EXPECT_LE(lines.size(), 3u) << c.what;
    for (const auto& part : c.said) {
      EXPECT_NE(lines[0].find(part), std::string::npos)
          << c.what << ": '" << lines[0] << "' lacks '" << part << "'";
    }
    for (const auto& part : c.notSaid) {
      for (const auto& line : lines) {
        EXPECT_EQ(line.find(part), std::string::npos)
            << c.what << ": '" << line << "' tells of '" << part << "'";
      }
    }
    EXPECT_NE(lines.back().find("desktop session"), std::string::npos)
        << c.what << ": the last line says what to do";
    // Compared as two booleans, so the advice to unset the variable must appear where the user set
    // it, as in the "bogus" and "xcb" rows, and must be absent elsewhere.
    const bool userPlatform = c.session.qtPlatform.has_value();
    EXPECT_EQ(lines.back().find("Unset QT_QPA_PLATFORM") != std::string::npos,
              userPlatform)
        << c.what;
  }
}

}  // namespace
}  // namespace calc
