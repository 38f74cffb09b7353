// What a screen reader is told: how a readout is said, and what is said
// after each press. The words go through Qt's translations (context
// "calc::Spoken"), so they follow the user's language; the numbers are left
// to the speech synthesizer, which reads them in that language.
#pragma once

#include <QString>
#include <string_view>

#include "window/controls/ControlTable.h"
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

// One press as a listener needs to hear it, once its captions are set.
struct Press {
  ControlKind kind;
  std::string_view caption;        // of the pressed button
  std::string_view readoutBefore;  // before the press (an operator needs it)
  std::string_view readoutAfter;   // and after it
  std::string_view separator;      // the locale's decimal separator
  bool startedNegative;            // a "-" where a number is expected began one
  bool noticeShown;                // the press was refused with the notice
};

// What is said after a press: the new readout for a digit, C and CE;
// "12 point" after the separator; the operator's name after an operator,
// with the running result first where the press changed it ("50, plus"),
// "equals 8" after "="; "percent, 0.05" after percent. After the notice, the
// readout alone: the refused division gave no result.
QString SpokenPress(const Press& press);

}  // namespace calc
