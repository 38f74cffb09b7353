/*
 * Decides whether the window is too many times larger than the screen's available area and, if so,
 * words two lines: what is wrong and what to do. RunCalculator asks before it shows the window and
 * hands the lines to Refuse; nullopt lets it go on. The scale settings serve the wording alone and
 * have no part in the verdict.
 */
#include "app/ScreenFit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/ScaleSettings.h"

namespace calc {
namespace {

// A number with one decimal, as a person would write it.
std::string OneDecimal(double number) {
  char text[32];
  // One decimal below 100, none from there on: 12.34 gives "12.3" and 250.4 gives "250".
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, number, std::chars_format::fixed,
                    number >= 100 ? 0 : 1);
  return error == std::errc{} ? std::string(text, end) : std::string("many");
}

double Times(int length, int available) {
  // RunCalculator passes a default QSize, -1 by -1, where there is no screen; the ratio is then
  // infinite instead of negative.
  if (available <= 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(length) / available;
}

}  // namespace

std::optional<std::vector<std::string>> WindowFarLargerThanScreen(
    Extent window, Extent available, const SessionVariables& scaleSettings) {
  const double wide = Times(window.width, available.width);
  const double tall = Times(window.height, available.height);
  const double times = std::max(wide, tall);
  if (times <= kMostTimesTheScreen) return std::nullopt;

  std::vector<std::string> named;
  // The order of the calls matters: without a usable scale factor, the advice below names the
  // first setting in the list.
  const auto name = [&](const char* variable,
                        const std::optional<std::string>& value) {
    if (SetAndNotEmpty(value)) {
      named.push_back(std::string(variable) + "=\"" + *value + "\"");
    }
  };
  name("QT_SCALE_FACTOR", scaleSettings.scaleFactor);
  name("QT_SCREEN_SCALE_FACTORS", scaleSettings.screenScaleFactors);
  name("QT_FONT_DPI", scaleSettings.fontDpi);
  std::string at;
  for (const auto& setting : named) {
    at += (at.empty() ? "at " : " and ") + setting;
  }
  if (at.empty()) at = "at the desktop's scale";
  const std::string how =
      std::isfinite(times) && times < 1e6
          ? OneDecimal(times) + " times as " + (wide >= tall ? "wide" : "tall")
          : "far larger";
  std::string missing =
      "moravint-calculator: cannot show its window: " + at + " it would be " +
      how + (how == "far larger" ? " than" : " as") + " the screen.";

  std::string todo;
  const auto factor = SetAndNotEmpty(scaleSettings.scaleFactor)
                          ? ParseSettingNumber(*scaleSettings.scaleFactor)
                          : std::nullopt;
  // The ratio grows with the factor, so dividing by it gives the factor that fits: 8 at 5.2 times
  // the screen gives 1.538, rounded down to 1.5. A factor of 1 at 5 times gives 0.2, which
  // ScaleFallbacks would reject, so the advice is to unset it.
  if (factor && std::isfinite(times)) {
    // The factor at which the window fits the screen, rounded down.
    const double fits = std::floor(*factor / times * 10) / 10;
    todo = fits >= kLeastScaleFactor
               ? "Set QT_SCALE_FACTOR to " + OneDecimal(fits) +
                     " or less, or unset it."
               : "Unset QT_SCALE_FACTOR.";
  } else if (factor) {
    // An infinite ratio leaves nothing to work a fitting factor out from.
    todo = "Unset QT_SCALE_FACTOR, or set it to a much smaller value.";
  } else if (!named.empty()) {
    todo = "Lower or unset " +
           named.front().substr(0, named.front().find('=')) + ".";
  } else {
    todo = "Lower the desktop's scale, or use a larger screen.";
  }
  return std::vector<std::string>{missing, todo};
}

}  // namespace calc
