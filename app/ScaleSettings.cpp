/*
 * Judges QT_SCALE_FACTOR and QT_FONT_DPI and returns, for each value it rejects, a change without
 * a value, to unset the variable, and the notice that says why. It sets and prints nothing itself.
 * ParseSettingNumber does the strict reading, and ScreenFit uses it too.
 */
#include "app/ScaleSettings.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace calc {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\f\v";

std::string Notice(const char* name, const std::string& value,
                   const std::string& why) {
  return "moravint-calculator: " + std::string(name) + "=\"" + value + "\" " +
         why + ", so it is ignored and the window is shown as if " + name +
         " were unset.";
}

}  // namespace

std::optional<double> ParseSettingNumber(const std::string& text) {
  std::string_view rest = text;
  // For text of blanks alone the search gives npos; the minimum turns that into the whole length,
  // which leaves nothing.
  rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
  const auto last = rest.find_last_not_of(kBlanks);
  rest = last == std::string_view::npos ? std::string_view{}
                                        : rest.substr(0, last + 1);
  // std::from_chars takes no leading plus sign, so it is dropped first.
  if (rest.starts_with('+')) rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  double number = 0;
  const auto [end, error] =
      std::from_chars(rest.data(), rest.data() + rest.size(), number,
                      std::chars_format::general);
  // The whole text must be used up: "1.5x" stops at the x and is refused, as is 1e999, which
  // overflows.
  if (error != std::errc{} || end != rest.data() + rest.size()) {
    return std::nullopt;
  }
  return number;
}

std::vector<SettingFallback> ScaleFallbacks(const SessionVariables& session) {
  std::vector<SettingFallback> fallbacks;
  // An empty variable is unset for Qt as well.
  if (SetAndNotEmpty(session.scaleFactor)) {
    const auto& value = *session.scaleFactor;
    const auto factor = ParseSettingNumber(value);
    std::string why;
    // "inf" and "nan" parse as numbers, so they are caught here, before the comparisons, which a
    // NaN would slip through.
    if (!factor || !std::isfinite(*factor)) {
      why = "is not a number";
    } else if (*factor <= 0) {
      why = "is not a positive number";
    } else if (*factor < kLeastScaleFactor) {
      why = "would make the window too small to use (the least is 0.25)";
    }
    if (!why.empty()) {
      fallbacks.push_back({{"QT_SCALE_FACTOR", std::nullopt},
                           Notice("QT_SCALE_FACTOR", value, why)});
    }
  }
  if (SetAndNotEmpty(session.fontDpi)) {
    const auto& value = *session.fontDpi;
    const auto dpi = ParseSettingNumber(value);
    std::string why;
    // The text is searched as well as the number: "96.0" and "1e2" have whole values but are still
    // refused.
    if (!dpi || !std::isfinite(*dpi) || *dpi != std::trunc(*dpi) ||
        value.find_first_of(".eE") != std::string::npos) {
      why = "is not a whole number";
    } else if (*dpi < kLeastFontDpi || *dpi > kMostFontDpi) {
      why = "is out of reason (the program takes " +
            std::to_string(kLeastFontDpi) + " to " +
            std::to_string(kMostFontDpi) + ")";
    }
    if (!why.empty()) {
      fallbacks.push_back(
          {{"QT_FONT_DPI", std::nullopt}, Notice("QT_FONT_DPI", value, why)});
    }
  }
  return fallbacks;
}

}  // namespace calc
