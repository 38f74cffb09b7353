// How a readout is said to a screen reader. A synthesizer reads "-7" as
// plain "7" in some languages and the exponent of "1.5E-07" as "E zero
// seven" in all of them, so every sign, the exponent and the readout's
// words are said in words of the user's language (Qt's translations,
// context "calc::Spoken"); the digits and the separator between them are
// left to the synthesizer, which reads them in that language.
#pragma once

#include <QString>
#include <string_view>

#include "window/readout/ReadoutLengths.h"

namespace calc {

// A readout, as the engine writes it, as it is said:
// - a number as the readout writes it, without a separator that only ends
//   it ("12." is "12", "3,5" stays "3,5");
// - a negative one with the word for minus first ("-7" is "minus 7", the
//   lone "-" of a number begun is "minus");
// - a result in E notation as its mantissa times ten to its exponent, the
//   exponent's sign in words and its leading zeros dropped
//   ("-1.5E-07" is "minus 1.5 times ten to the minus 7", "1E+15" is "1
//   times ten to the 15");
// - "Infinity" and "Not a number" in the user's language;
// - past kSpokenWholeDigits significant digits (only a typed number has as
//   many), as its length and last digits, "24 digits, ending 9 0 1 2 3 4",
//   the separator among them said as "point". Its cost does not grow with
//   the number: a typed number is its sign, its digits and one separator,
//   so its length gives how many digits it has.
QString SpokenNumber(std::string_view readout, std::string_view separator);

// Whether SpokenNumber says the readout as its length and last digits.
bool SaidAsItsLength(std::string_view readout);

}  // namespace calc
