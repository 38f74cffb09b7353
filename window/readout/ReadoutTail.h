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
// window does after each press. text() becomes the tail. A screen reader
// hears the label's text() while its accessible name is empty, and the
// name otherwise: the name stays empty for a readout said as the number it
// is, and holds its length and last digits (SpokenNumber) for a typed
// number too long to be read as one. Each call raises at most one
// accessible NameChanged on the label, one whenever what is heard changes,
// and what is heard on it is the new text. `separator` is the locale's.
void ShowReadoutText(QLabel* readout, std::string_view utf8,
                     std::string_view separator);

}  // namespace calc
