// Plays key strings such as "5 + 3 CE 4 =" on a fresh engine, and records
// what the notice hook was asked and what the readout showed meanwhile.
//
// Keys are separated by blanks: digits (a run such as "200" is one press per
// digit), "." the separator button, "+", "-", "X", "/", "=" the operators,
// "%" percent, "C" and "CE" the clear buttons. A key followed by "*N" is
// pressed N times ("0*400").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "EnginePrinters.h"  // so that every suite playing keys prints values
#include "PressKey.h"
#include "engine/CalculatorEngine.h"

namespace calc::test {

// The keys of a string, in order.
std::vector<Key> ParseKeys(std::string_view keys);

// A readout written with "." as the separator, with another separator.
std::string WithSeparator(std::string_view readout, std::string_view separator);
// A blank-separated list of such readouts, each with the separator.
std::vector<std::string> ExpectedReadouts(std::string_view readouts,
                                          std::string_view separator);
// Splits "a | b | c" into its trimmed parts.
std::vector<std::string> SplitSteps(std::string_view steps);
// A name for a separator in test names: "point", "comma", "arabic",
// "threeByte".
std::string SeparatorName(std::string_view separator);

struct Notice {
  std::string message;
  std::string title;
  int style;
  std::string readoutDuringNotice;
  std::size_t pressIndex;  // which press raised it, from 0
};

class KeyPlayer {
 public:
  explicit KeyPlayer(std::string separator);
  // The notice hook points back at this object.
  KeyPlayer(const KeyPlayer&) = delete;
  KeyPlayer& operator=(const KeyPlayer&) = delete;

  void Press(const Key& key);
  void Play(std::string_view keys);
  // Steps separated by "|", each played as above; gives the readout after
  // each step.
  std::vector<std::string> PlaySteps(std::string_view steps);

  CalculatorEngine& Engine() { return engine_; }
  const std::string& Readout() const { return engine_.ReadoutText(); }
  const std::vector<Notice>& Notices() const { return notices_; }

 private:
  std::vector<Notice> notices_;
  std::size_t presses_ = 0;
  CalculatorEngine engine_;
};

}  // namespace calc::test
