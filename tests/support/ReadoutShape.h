// What the engine may show after a press: the one check that the property
// test and the fuzzer hold every press against. Header-only, so the fuzzer
// builds it with its own instrumentation.
#pragma once

#include <cmath>
#include <string_view>

#include "engine/CalculatorEngine.h"

namespace calc::test {

inline bool IsDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number being typed: "-"?, digits, the separator, and after the separator
// button any digits; before that button the separator comes last.
inline bool IsTypedNumber(std::string_view text, std::string_view separator,
                          bool decimalMode) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const auto at = text.find(separator);
  if (at == std::string_view::npos || at == 0) return false;
  const auto whole = text.substr(0, at);
  const auto fraction = text.substr(at + separator.size());
  if (!IsDigits(whole) || !IsDigits(fraction)) return false;
  return decimalMode || fraction.empty();
}

// A result as the engine writes one: it reads back to the same text.
inline bool IsShownResult(std::string_view text, const NumberLocale& locale) {
  return locale.ToText(locale.ToNumber(text)) == text;
}

// What is wrong with the engine's readout and count after a press, or
// nullptr when nothing is. The readout is a number being typed while a
// number is typed; otherwise that, a lone "-" or a result; and only the
// result "Not a number" reads as no number.
inline const char* ReadoutFault(const CalculatorEngine& engine) {
  const CalculatorState& state = engine.State();
  const std::string& readout = engine.ReadoutText();
  const std::string& separator = engine.DecimalSeparator();
  if (state.OperandCount < 0 || state.OperandCount > 2) {
    return "operand count outside 0 to 2";
  }
  if (state.Entry == EntryState::NUMS) {
    if (!IsTypedNumber(readout, separator, state.DecimalMode != 0)) {
      return "typed number out of shape";
    }
  } else if (readout != "-" && !IsTypedNumber(readout, separator, true) &&
             !IsShownResult(readout, engine.Locale())) {
    return "readout is neither typed, a lone minus nor a shown result";
  }
  if (std::isnan(engine.Locale().ToNumber(readout)) &&
      readout != "Not a number") {
    return "readout does not read back as a number";
  }
  return nullptr;
}

}  // namespace calc::test
