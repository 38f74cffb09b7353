// Plays key strings such as "5 + 3 CE 4 =" on an engine and records what
// the readout showed after every press and what the notice hook was asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/CalculatorEngine.h"

namespace calc::test {

// One press of a button. Digits are single presses; "." is the separator
// button, "C" and "CE" the clear buttons, "%" percent, and "+", "-", "X",
// "/", "=" the operators.
struct Key {
  enum class Button { Digit, Decimal, Operator, Percent, Clear, ClearEntry };
  Button button;
  std::string caption;  // digit or operator caption
};

// "5 + 3 CE 4 =" and "200 + 5 % =" (a run of digits is one press each).
std::vector<Key> ParseKeys(std::string_view keys);

// Splits a space-separated list of readouts written with "." as the
// separator and puts the given separator in place of every ".".
std::vector<std::string> ExpectedReadouts(std::string_view readouts,
                                          std::string_view separator);

struct Notice {
  std::string message;
  std::string title;
  int style;
  std::string readoutDuringNotice;
  std::size_t pressIndex;  // which press raised it
};

class KeyPlayer {
 public:
  explicit KeyPlayer(std::string separator);

  void Press(const Key& key);
  // Presses every key and returns the readout after each one.
  std::vector<std::string> Play(std::string_view keys);

  CalculatorEngine& Engine() { return engine_; }
  const std::vector<Notice>& Notices() const { return notices_; }

 private:
  std::vector<Notice> notices_;
  std::size_t presses_ = 0;
  CalculatorEngine engine_;
};

}  // namespace calc::test
