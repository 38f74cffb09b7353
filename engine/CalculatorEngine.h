// CalculatorEngine: the whole calculator without a window. It holds the state
// and the readout text and carries out every button press; the window calls
// one operation per click and then shows ReadoutText(). The engine knows
// nothing of any toolkit: the only way back to the window is the notice hook,
// which it calls when a division by zero is refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/CalculatorState.h"
#include "engine/NumberLocale.h"

namespace calc {

// Shows a modal notice and returns once the user has dismissed it. The
// engine passes "Can't divide by zero", "Calculator" and the style 48 (an
// exclamation icon and one OK button).
using NoticeHook = std::function<void(std::string_view message,
                                      std::string_view title, int style)>;

class CalculatorEngine {
 public:
  CalculatorEngine(NoticeHook showNotice, NumberLocale locale);

  // Number entry.
  void Initialize();
  void ClearAll();
  void ClearEntry();
  void PressDecimal();
  void PressDigit(std::string_view digitText);

  // Operators and percent.
  void PressOperator(std::string_view operatorText);
  void PressPercent();

  const std::string& ReadoutText() const { return readout_; }
  const std::string& DecimalSeparator() const {
    return locale_.DecimalSeparator();
  }
  const NumberLocale& Locale() const { return locale_; }
  const CalculatorState& State() const { return state_; }
  // Whether a "-" has begun a negative number, rather than subtracting
  // ("5 X -", or "-" before any number), and its digits are still to come.
  bool NegativeNumberBegun() const { return state_.Entry == EntryState::NEG; }

 private:
  void Evaluate();

  NoticeHook showNotice_;
  NumberLocale locale_;
  CalculatorState state_;
  std::string readout_;
};

}  // namespace calc
