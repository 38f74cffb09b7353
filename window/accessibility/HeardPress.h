// What a screen reader hears from the readout, decided in this one place:
// the words announced after each press, and the readout read on demand.
//
// On demand (the status bar, flat review, braille) the readout is what the
// label holds, the number itself however long it is typed (past what the
// label keeps, its end led by "…"): a user who asks for it gets the
// digits. After a press only the news is announced, short enough to hear
// between two clicks: a typed number too long to read as a number is said
// as its length and last digits (SpokenNumber).
#pragma once

#include <QString>
#include <string_view>

#include "window/controls/ControlTable.h"

class QLabel;

namespace calc {

// One press, once the engine has taken it and the readout shows its result.
struct PressReport {
  ControlKind kind;
  std::string_view caption;    // of the pressed button, as the engine got it
  QString shownBefore;         // the readout label's text before the press
  std::string_view readout;    // the engine's readout after it
  std::string_view separator;  // the locale's decimal separator
  bool negativeNumberBegun;    // a "-" began a negative number
  bool refused;                // the press was refused with the notice
};

// What is said after a press: the new readout for a digit, C and CE;
// "12 point" after the separator; the operator's name after an operator,
// with the running result first where the press changed the readout
// ("50, plus"), "equals 8" after "="; "percent, 0.05" after percent. After
// the notice, the readout alone: the refused division gave no result.
QString AnnouncementOf(const PressReport& press);

// Tells a screen reader that listens what the press did: the readout read
// on demand is brought up to date, then the announcement goes out once.
// Without a listener it does nothing and makes no accessible interface.
void TellPress(QLabel* readout, const PressReport& press);

}  // namespace calc
