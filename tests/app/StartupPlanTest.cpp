// What start-up decides in the sessions that it meets, as Qt will find the
// environment once the plan is carried out: the variables that Qt reads,
// the user's own settings left as they set them, the settings taken out
// with a word, and the compositor asked no more than once.
#include <gtest/gtest.h>

#include <map>

#include "app/StartupPlan.h"

namespace calc {
namespace {

using Outcome = WaylandProbeResult::Outcome;
using Environment = std::map<std::string, std::optional<std::string>>;

const WaylandProbeResult kGnome = {Outcome::kAnswered,
                                   {"wl_compositor", "xdg_wm_base", "wl_seat"}};
// zxdg_decoration_manager_v1 is the protocol through which a compositor offers to draw window
// frames. kGnome lacks it, and the two answers lead to different platforms in the table below.
const WaylandProbeResult kKde = {
    Outcome::kAnswered,
    {"wl_compositor", "xdg_wm_base", "zxdg_decoration_manager_v1"}};
const WaylandProbeResult kSilent = {Outcome::kNoAnswer, {}};
// Both this and kSilent list no globals, so only the outcome can tell them apart: with X at hand
// this one keeps wayland as a fallback, while silence leaves xcb alone.
const WaylandProbeResult kGone = {Outcome::kNothingListens, {}};

// Both display systems are on offer here, so a row that wants one missing has to take it away, as
// the last row does with x11Display.
SessionVariables WaylandWithX() {
  SessionVariables session;
  session.sessionType = "wayland";
  session.waylandDisplay = "wayland-0";
  session.runtimeDir = "/run/user/1000";
  session.x11Display = ":0";
  return session;
}

template <typename Change>
SessionVariables WaylandWithXAnd(Change change) {
  auto session = WaylandWithX();
  change(session);
  return session;
}

// The variables as Qt finds them: the session's, with the plan's changes
// made in their order. Only the ones the plan may touch are followed.
Environment AsQtFindsIt(const SessionVariables& session,
                        const StartupPlan& plan) {
  Environment environment = {
      {"QT_QPA_PLATFORM", session.qtPlatform},
      {"QT_WAYLAND_DISABLE_WINDOWDECORATION", session.waylandDecoration},
      {"QT_SCALE_FACTOR", session.scaleFactor},
      {"QT_FONT_DPI", session.fontDpi},
      {"NO_AT_BRIDGE", std::nullopt}};
  // A later change to the same name wins, and a change without a value leaves the variable unset.
  // NO_AT_BRIDGE starts unset because it is not taken from the session.
  for (const auto& [name, value] : plan.changes) environment[name] = value;
  return environment;
}

TEST(StartupPlan, WhatQtFindsInEachSession) {
  const std::optional<std::string> unset;
  struct Case {
    const char* what;
    SessionVariables session;
    WaylandProbeResult compositor;
    std::optional<std::string> platform, decoration;
    bool refused = false;
  };
  // Qt tries the platforms in a list from left to right, so "xcb;wayland" means X first and
  // Wayland if that fails. An unset platform leaves the choice to Qt.
  const Case cases[] = {
      {"a Wayland session whose socket is gone, X beside it", WaylandWithX(),
       kGone, "xcb;wayland", unset},
      {"GNOME: Xwayland, the compositor frames X windows", WaylandWithX(),
       kGnome, "xcb;wayland", unset},
      {"KDE: Wayland with the compositor's frame", WaylandWithX(), kKde, unset,
       "1"},
      {"the user's QT_QPA_PLATFORM stays",
       WaylandWithXAnd([](auto& s) { s.qtPlatform = "wayland"; }), kGnome,
       "wayland", unset},
      {"an empty QT_QPA_PLATFORM is no choice, for Qt neither",
       WaylandWithXAnd([](auto& s) { s.qtPlatform = ""; }), kGone,
       "xcb;wayland", unset},
      {"the user's QT_WAYLAND_DISABLE_WINDOWDECORATION stays",
       WaylandWithXAnd([](auto& s) { s.waylandDecoration = "0"; }), kKde, unset,
       "0"},
      {"an empty QT_WAYLAND_DISABLE_WINDOWDECORATION is unset",
       WaylandWithXAnd([](auto& s) { s.waylandDecoration = ""; }), kKde, unset,
       "1"},
      {"a silent compositor behind Xwayland: X alone", WaylandWithX(), kSilent,
       "xcb", unset},
      {"a silent compositor and no X: refused",
       WaylandWithXAnd([](auto& s) { s.x11Display.reset(); }), kSilent, unset,
       unset, true},
  };
  for (const auto& c : cases) {
    std::map<std::string, int> asked;
    // Every path gets the row's answer, and the count is kept per path, so a second request for
    // the same socket shows up as 2. A plan that asks nothing passes too.
    const auto plan = PlanStartup(c.session, [&](const std::string& path) {
      ++asked[path];
      return c.compositor;
    });
    for (const auto& [path, times] : asked) {
      EXPECT_EQ(times, 1) << c.what << ": " << path << " asked once";
    }
    EXPECT_EQ(plan.refusal.has_value(), c.refused) << c.what;
    if (c.refused) {
      EXPECT_TRUE(plan.changes.empty()) << c.what << ": nothing changed";
      continue;
    }
    // Comparing the resulting environment, not the list of changes, lets a plan either leave a
    // user's value out or write it again unchanged.
    const auto qt = AsQtFindsIt(c.session, plan);
    EXPECT_EQ(qt.at("QT_QPA_PLATFORM"), c.platform) << c.what;
    EXPECT_EQ(qt.at("QT_WAYLAND_DISABLE_WINDOWDECORATION"), c.decoration)
        << c.what;
    EXPECT_EQ(qt.at("NO_AT_BRIDGE"), "1")
        << c.what << ": GTK's accessibility bridge stays unloaded";
    EXPECT_TRUE(plan.notices.empty()) << c.what;
    EXPECT_FALSE(plan.ifQtFindsNone.empty()) << c.what;
  }
}

TEST(StartupPlan, NonsenseScaleSettingsAreTakenOutWithAWordEach) {
  SessionVariables session;
  session.x11Display = ":0";
  session.scaleFactor = "0";
  session.fontDpi = "10000";
  // The one sound setting of the three, which has to survive the removal of the other two.
  session.screenScaleFactors = "2";
  int asked = 0;
  const auto plan = PlanStartup(session, [&](const std::string&) {
    ++asked;
    return kGone;
  });
  EXPECT_EQ(asked, 0) << "an X session: the compositor is not asked";
  // The session's values go in as "0" and "10000", so finding them unset proves that the plan
  // removes them by an explicit change.
  const auto qt = AsQtFindsIt(session, plan);
  EXPECT_EQ(qt.at("QT_SCALE_FACTOR"), std::nullopt);
  EXPECT_EQ(qt.at("QT_FONT_DPI"), std::nullopt);
  ASSERT_EQ(plan.notices.size(), 2u);
  EXPECT_NE(plan.notices[0].find("QT_SCALE_FACTOR=\"0\""), std::string::npos);
  EXPECT_NE(plan.notices[1].find("QT_FONT_DPI=\"10000\""), std::string::npos);
  // What is still in force, for the word on a window far too large.
  EXPECT_EQ(plan.scaleSettings.scaleFactor, std::nullopt);
  EXPECT_EQ(plan.scaleSettings.fontDpi, std::nullopt);
  EXPECT_EQ(plan.scaleSettings.screenScaleFactors, "2");
}

TEST(StartupPlan, NamesTheFontConfigurationWhereItHasNoFont) {
  SessionVariables session;
  session.x11Display = ":0";
  // An empty probe will do, as an X session does not ask the compositor.
  const auto system = PlanStartup(session, {});
  ASSERT_EQ(system.ifNoFonts.size(), 2u);
  EXPECT_EQ(system.ifNoFonts[1].find("FONTCONFIG_FILE"), std::string::npos)
      << "not set, so not the thing to unset";
  // The rest of the session is the same as before, so the different advice comes from this
  // variable alone.
  session.fontConfigFile = "/tmp/empty.conf";
  const auto own = PlanStartup(session, {});
  ASSERT_EQ(own.ifNoFonts.size(), 2u);
  EXPECT_NE(own.ifNoFonts[0].find("/tmp/empty.conf"), std::string::npos);
  EXPECT_NE(own.ifNoFonts[1].find("unset FONTCONFIG_FILE"), std::string::npos);
}

}  // namespace
}  // namespace calc
