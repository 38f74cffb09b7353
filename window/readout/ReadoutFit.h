// How the readout label fits a text into its one line. A text that fits is
// drawn as any label draws it. A short text (kDrawnWholeCodePoints, which
// every computed result is) is drawn whole:
// in the label's face at the largest whole pixel size that fits, down to
// kReadoutFloorPoints. A longer one, which only typing makes, keeps the
// label's size and shows its sign, "…", and the whole characters of its end
// that fit, where typed digits appear: "-…567890.".
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "window/readout/ReadoutLengths.h"

class QLabel;

namespace calc {

// The smallest size the readout draws a text at: two thirds of its own 12
// points, still clear for digits in a bold face; in whole pixels of the
// layout, the first size at or above it (11 pixels at 96 dots per inch).
// Every text of up to kDrawnWholeCodePoints fits the label whole at this
// size, at any scale, since the label and its font scale together.
inline constexpr double kReadoutFloorPoints = 8.0;

// What the label draws for a text, and in which font.
struct ReadoutDrawing {
  QString text;
  QFont font;
};

ReadoutDrawing FitReadout(const QLabel& label, const QString& text);

// The rectangle in which QLabel lays out a plain text, and in which the
// readout draws what FitReadout gives.
QRect ReadoutTextRect(const QLabel& label);

}  // namespace calc
