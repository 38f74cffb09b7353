// What the engine may show after a press: the one check that the property
// test and the fuzzer hold every press against. Header-only, so the fuzzer
// builds it with its own instrumentation.
#pragma once

#include <locale.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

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

// A double as C's "%.15G" prints it in the C locale, whatever the process's
// own locale is.
inline std::string PrintedAsC(double value) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  const locale_t before = uselocale(c);
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.15G", value);
  uselocale(before);
  return printed;
}

// A result as the engine writes one: C's "%.15G" of a double (15 significant
// digits, no trailing zeros, the exponent form below 1E-04 and from 1E+15),
// with the locale's separator in place of the point, "0" for either zero,
// and words for the infinities and NaN. Judged by the C library's own
// formatting rather than the engine's: the text read as a double must print
// back as itself.
inline bool IsShownResult(std::string_view text, std::string_view separator) {
  if (text == "Infinity" || text == "-Infinity" || text == "Not a number") {
    return true;
  }
  std::string withPoint;
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with(separator)) {
      withPoint += '.';
      at += separator.size();
    } else if (text[at] == '.') {
      return false;  // a point that is not the locale's separator
    } else {
      withPoint += text[at++];
    }
  }
  double value = 0;
  const char* const end = withPoint.data() + withPoint.size();
  const auto [stop, error] = std::from_chars(withPoint.data(), end, value);
  if (stop != end) return false;
  if (error == std::errc::result_out_of_range) {
    // The largest doubles print rounded up, a hair past the range.
    return withPoint == PrintedAsC(std::numeric_limits<double>::max()) ||
           withPoint == PrintedAsC(-std::numeric_limits<double>::max());
  }
  if (error != std::errc()) return false;
  if (value == 0) return text == "0";  // negative zero shows as "0" too
  return withPoint == PrintedAsC(value);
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
             !IsShownResult(readout, separator)) {
    return "readout is neither typed, a lone minus nor a shown result";
  }
  if (std::isnan(engine.Locale().ToNumber(readout)) &&
      readout != "Not a number") {
    return "readout does not read back as a number";
  }
  return nullptr;
}

}  // namespace calc::test
