// What of the engine's readout text the label is given.
#pragma once

#include <QString>
#include <string_view>

class QLabel;

namespace calc {

// The engine lets a number grow without limit, but the label is 200 pixels
// wide and right-aligned, so only the end of a long readout can be seen.
// Handing the label the whole text would make every click convert and lay
// out all of it; handing it a bounded tail keeps a click as cheap with
// 100,000 digits as with one. The tail holds far more characters than the
// label can show at any font the readout uses, so what is seen is the same
// as with the whole text: the latest digits and the separator.
inline constexpr int kReadoutTailCodePoints = 256;

// The last kReadoutTailCodePoints code points of a UTF-8 text, cut on a code
// point boundary so that a separator of several bytes is never split.
QString ReadoutTail(std::string_view utf8);

// Gives the readout label the engine's readout text, the one thing the
// window does after each press. text() becomes the tail. A screen reader
// hears the label's text() while its accessible name is empty, and the
// name otherwise: the name stays empty for a readout of up to
// kHeardWholeCodePoints, and holds LongReadoutSummary for a longer one.
// Each call raises at most one accessible NameChanged on the label, one
// whenever what is heard changes, and what is heard on it is the new text.
void ShowReadoutText(QLabel* readout, std::string_view utf8);

}  // namespace calc
