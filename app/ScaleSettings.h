// The user's settings that size the window and its text (QT_SCALE_FACTOR,
// QT_FONT_DPI), checked before Qt reads them.
//
// Qt takes them as they come: a scale factor of 0 leaves the program
// running with no window, a negative one or a font DPI of 10000 a window
// tens of thousands of pixels wide. One that is not a number, or out of
// reason, is taken out before Qt starts, so that the window comes up as if
// it were unset, and one line on stderr says so. One that is a number in
// reason stays as the user set it, even where it makes the window larger
// than the screen; whether the window can be shown on the screen is known
// only once Qt stands (ScreenFit).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SessionVariables.h"

namespace calc {

// A setting taken out, and the line that tells the user.
struct SettingFallback {
  EnvironmentChange change;
  std::string notice;
  bool operator==(const SettingFallback&) const = default;
};

// The least scale factor and the range of font DPI that the program
// takes: the window drawn from a quarter of its size to ten times it.
inline constexpr double kLeastScaleFactor = 0.25;
inline constexpr int kLeastFontDpi = 24;
inline constexpr int kMostFontDpi = 960;

// A number as Qt reads these variables: blanks around it, and a leading
// "+", allowed; nullopt for anything else. std::from_chars, so that the
// locale has no say.
std::optional<double> ParseSettingNumber(const std::string& text);

// The settings to take out, each with its line; none where all are sound.
std::vector<SettingFallback> ScaleFallbacks(const SessionVariables& session);

}  // namespace calc
