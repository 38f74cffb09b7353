// Whether the window can be shown on its screen at the scale in force.
//
// A scale that is a number in reason can still make the window larger than
// the screen: by a little, and the desktop's placement keeps its title bar
// and left edge on screen so that it can be moved; by far more, and most
// of it, its buttons among them, can never be seen. There the program ends
// with a word on the setting instead of showing a window that cannot be
// used. Sizes are in Qt's device-independent pixels, the same for both.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SessionVariables.h"

namespace calc {

// The window may be up to this many times as wide, or as tall, as the
// screen's available area.
inline constexpr double kMostTimesTheScreen = 2.0;

struct Extent {
  int width = 0;
  int height = 0;
};

// The lines to end with (what is wrong, then what to do), or nullopt where
// the window may be shown. scaleSettings are the settings in force.
std::optional<std::vector<std::string>> WindowFarLargerThanScreen(
    Extent window, Extent available, const SessionVariables& scaleSettings);

}  // namespace calc
