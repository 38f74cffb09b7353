// Twips to the toolkit's device-independent pixels (96 to the inch).
#pragma once

#include <QRect>

#include "window/controls/ControlTable.h"

namespace calc {

// Edges are converted and the size taken between them, so controls that
// share an edge in twips share it in pixels whatever the rounding.
QRect ToPixels(const TwipsRect& twips);

}  // namespace calc
