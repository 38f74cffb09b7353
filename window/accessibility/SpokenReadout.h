// What a screen reader is told after each press. The words go through Qt's
// translations (context "calc::Spoken"), so they follow the user's language;
// how the readout itself is said is SpokenNumber's.
#pragma once

#include <QString>
#include <string_view>

#include "window/accessibility/SpokenNumber.h"
#include "window/controls/ControlTable.h"

namespace calc {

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
