// Which scale and font DPI settings the program takes as the user set
// them, and which it takes out with a line that names them.
#include <gtest/gtest.h>

#include "app/ScaleSettings.h"

namespace calc {
namespace {

TEST(ScaleSettings, TakesOutWhatIsNotANumberInReason) {
  struct Case {
    const char* scale;
    const char* dpi;
    bool scaleOut, dpiOut;
  };
  const Case cases[] = {
      {"1", "96", false, false},     {"1.5", "144", false, false},
      {" 2 ", "+192", false, false}, {"+3", "24", false, false},
      {"0.25", "960", false, false}, {"1e9", "97", false, false},
      {"", "", false, false},        {"0", "0", true, true},
      {"-1", "-5", true, true},      {"abc", "abc", true, true},
      {"nan", "10000", true, true},  {"inf", "961", true, true},
      {"0.1", "23", true, true},     {"1,5", "96.5", true, true},
      {"2x", "1e2", true, true},     {"-0", " ", true, true},
  };
  for (const auto& c : cases) {
    SessionVariables session;
    session.scaleFactor = c.scale;
    session.fontDpi = c.dpi;
    const auto fallbacks = ScaleFallbacks(session);
    // Tells whether a fallback names this variable. When one does, it also checks that the change
    // removes the variable instead of replacing its value, and that the notice is a single line
    // containing the name.
    const auto out = [&](const char* name) {
      for (const auto& f : fallbacks) {
        if (f.change.name == name) {
          EXPECT_EQ(f.change.value, std::nullopt) << name << " taken out";
          EXPECT_EQ(f.notice.find('\n'), std::string::npos) << "one line";
          EXPECT_NE(f.notice.find(name), std::string::npos);
          return true;
        }
      }
      return false;
    };
    EXPECT_EQ(out("QT_SCALE_FACTOR"), c.scaleOut)
        << "QT_SCALE_FACTOR=\"" << c.scale << "\"";
    EXPECT_EQ(out("QT_FONT_DPI"), c.dpiOut)
        << "QT_FONT_DPI=\"" << c.dpi << "\"";
  }
  // Variables that are absent altogether must give no notice either.
  EXPECT_TRUE(ScaleFallbacks(SessionVariables{}).empty()) << "none set";
}

}  // namespace
}  // namespace calc
