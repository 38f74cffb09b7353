// How a readout is said to a screen reader. The words go through Qt's
// translations (context "calc::Spoken"), so they follow the user's language;
// the numbers are left to the speech synthesizer, which reads them in that
// language.
#pragma once

#include <QString>
#include <string_view>

#include "window/readout/ReadoutLengths.h"

namespace calc {

// A readout as it is said: the number as the readout writes it, without a
// separator that only ends it ("12." is "12", "3,5" stays), or, past
// kSpokenWholeDigits significant digits, "24 digits, ending 9 0 1 2 3 4",
// with "minus" before it for a negative number and the separator among the
// last digits said as "point".
QString SpokenNumber(std::string_view readout, std::string_view separator);

// Whether SpokenNumber says the readout as its length and last digits.
bool SaidAsItsLength(std::string_view readout);

}  // namespace calc
