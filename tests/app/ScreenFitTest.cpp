// Where the program refuses a window far larger than its screen, and that
// what it then tells the user to do would make the window fit.
#include <gtest/gtest.h>

#include <charconv>

#include "app/ScreenFit.h"

namespace calc {
namespace {

// The window at scale 1, and a 1024 x 768 screen, both in device pixels.
constexpr Extent kWindow = {427, 198};
constexpr Extent kScreen = {1024, 768};

// What Qt works in: device pixels divided by the scale factor.
Extent Logical(Extent device, double scale) {
  // The cast drops the fraction: at 4.7 the screen becomes 217 x 163, at 5 it is 204 x 153, and at
  // 1e9 it is 0 x 0.
  return {static_cast<int>(device.width / scale),
          static_cast<int>(device.height / scale)};
}

SessionVariables ScaledBy(const char* factor) {
  SessionVariables session;
  session.scaleFactor = factor;
  return session;
}

// The factor in "Set QT_SCALE_FACTOR to F or less", nullopt if none.
std::optional<double> SuggestedFactor(const std::string& line) {
  const std::string lead = "Set QT_SCALE_FACTOR to ";
  if (!line.starts_with(lead)) return std::nullopt;
  double factor = 0;
  const char* begin = line.data() + lead.size();
  // from_chars reads the leading number and stops where it ends, so the words after F do not
  // matter. It ignores the locale, so the separator is a point.
  if (std::from_chars(begin, line.data() + line.size(), factor).ec !=
      std::errc{}) {
    return std::nullopt;
  }
  return factor;
}

TEST(ScreenFit, RefusesOnlyAWindowFarLargerThanItsScreen) {
  struct Case {
    const char* scale;
    bool refused;
  };
  // The width decides, and the mark is twice the screen: 427 against 217 at 4.7 is 1.97 times and
  // passes, 427 against 204 at 5 is 2.09 times and is refused. At 3 the window is already wider
  // than the 341 of the screen and still passes.
  const Case cases[] = {{"1", false},   {"2", false}, {"3", false},
                        {"4.7", false}, {"5", true},  {"20", true},
                        {"1000", true}, {"1e9", true}};
  for (const auto& c : cases) {
    const double scale = std::stod(c.scale);
    const auto refusal = WindowFarLargerThanScreen(
        kWindow, Logical(kScreen, scale), ScaledBy(c.scale));
    ASSERT_EQ(refusal.has_value(), c.refused) << "QT_SCALE_FACTOR=" << c.scale;
    if (!refusal) continue;
    ASSERT_EQ(refusal->size(), 2u) << c.scale;
    EXPECT_TRUE((*refusal)[0].starts_with("moravint-calculator: "));
    EXPECT_NE((*refusal)[0].find("QT_SCALE_FACTOR=\"" + std::string(c.scale)),
              std::string::npos)
        << (*refusal)[0];
    if (const auto suggested = SuggestedFactor((*refusal)[1])) {
      // The advice is tried in device pixels: the width allows a factor up to 1024 / 427, about
      // 2.39, and the height up to 768 / 198, about 3.87, so the width is the tighter bound.
      EXPECT_LE(kWindow.width * *suggested, kScreen.width) << (*refusal)[1];
      EXPECT_LE(kWindow.height * *suggested, kScreen.height) << (*refusal)[1];
      EXPECT_GE(*suggested, 1.0) << (*refusal)[1];
    } else {
      EXPECT_NE((*refusal)[1].find("QT_SCALE_FACTOR"), std::string::npos)
          << (*refusal)[1];
    }
  }
}

TEST(ScreenFit, NamesWhateverScalesTheWindow) {
  SessionVariables dpi;
  dpi.fontDpi = "700";
  // 3000 is over twice 1024 while 1400 is under twice 768: one side too large is enough.
  const auto byDpi = WindowFarLargerThanScreen({3000, 1400}, kScreen, dpi);
  ASSERT_TRUE(byDpi);
  EXPECT_NE((*byDpi)[0].find("QT_FONT_DPI=\"700\""), std::string::npos);
  EXPECT_NE((*byDpi)[1].find("QT_FONT_DPI"), std::string::npos);

  SessionVariables screens;
  screens.screenScaleFactors = "8";
  // The size is kWindow times 8, to match the factor set above.
  const auto byScreens =
      WindowFarLargerThanScreen({3416, 1584}, kScreen, screens);
  ASSERT_TRUE(byScreens);
  EXPECT_NE((*byScreens)[0].find("QT_SCREEN_SCALE_FACTORS=\"8\""),
            std::string::npos);
  EXPECT_NE((*byScreens)[1].find("QT_SCREEN_SCALE_FACTORS"), std::string::npos);

  const auto byDesktop =
      WindowFarLargerThanScreen({3000, 1400}, kScreen, SessionVariables{});
  ASSERT_TRUE(byDesktop);
  EXPECT_NE((*byDesktop)[0].find("desktop's scale"), std::string::npos);

  EXPECT_TRUE(WindowFarLargerThanScreen(kWindow, {0, 0}, SessionVariables{}))
      << "a screen of no size at all";
  // Exactly twice on both sides still passes, so the limit itself is allowed.
  EXPECT_FALSE(WindowFarLargerThanScreen({2048, 1536}, kScreen, {}))
      << "twice the screen: the placement keeps its title bar on screen";
}

}  // namespace
}  // namespace calc
