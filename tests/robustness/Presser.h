// Plays long key sequences on an engine without keeping every readout, and
// counts the notices. "0*400" presses 0 four hundred times.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/CalculatorEngine.h"

namespace calc::robust {

class Presser {
 public:
  explicit Presser(std::string separator);
  // The notice hook points back at this object.
  Presser(const Presser&) = delete;
  Presser& operator=(const Presser&) = delete;

  // Keys separated by blanks: digits (a run such as "200" is one press per
  // digit), "." the separator button, "+", "-", "X", "/", "=", "%", "C" and
  // "CE". A key followed by "*N" is pressed N times.
  void Play(std::string_view keys);

  // Steps separated by "|", each played as above; gives the readout after
  // each step.
  std::vector<std::string> PlaySteps(std::string_view steps);

  const CalculatorEngine& Engine() const { return engine_; }
  const std::string& Readout() const { return engine_.ReadoutText(); }
  // The readout as it stood while each notice was shown.
  const std::vector<std::string>& Notices() const { return notices_; }

 private:
  void PressKey(std::string_view key);

  std::vector<std::string> notices_;
  CalculatorEngine engine_;
};

// Splits "a | b | c" into its trimmed parts.
std::vector<std::string> SplitSteps(std::string_view steps);

// Writes a readout given with "." as the separator with another separator.
std::string WithSeparator(std::string_view readout, std::string_view separator);

// A name for a separator in test names: "point", "comma", "threeByte".
std::string SeparatorName(std::string_view separator);

}  // namespace calc::robust
