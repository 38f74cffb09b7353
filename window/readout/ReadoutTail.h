// What of the engine's readout text the label is given.
#pragma once

#include <QString>
#include <string_view>

#include "window/readout/ReadoutLengths.h"

class QLabel;

namespace calc {

// A UTF-8 text of up to kReadoutTailCodePoints code points as it is; a
// longer one as its last code points, cut on a code point boundary so that
// a separator of several bytes is never split, and led by its "-" if it is
// negative, kReadoutTailCodePoints in all.
QString ReadoutTail(std::string_view utf8);

// Gives the readout label the engine's readout text, the one thing the
// window does after each press: text() becomes the tail. QLabel tells a
// screen reader of a changed text itself, once, and only when it changes.
void ShowReadoutText(QLabel* readout, std::string_view utf8);

// Whether the label's text is only the end of a longer readout, as the
// last ShowReadoutText gave it.
bool HoldsOnlyTheEnd(const QLabel* readout);

}  // namespace calc
