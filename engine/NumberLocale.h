// NumberLocale: the one place where the user's locale reaches the engine. It
// holds the decimal separator and converts between readout texts, operand
// values and doubles with it. It never consults the process's global C locale
// (the window toolkit calls setlocale at start): digits are produced and read
// with std::to_chars / std::from_chars, and the separator is put in or taken
// out here. The separator is UTF-8 and may be several bytes long.
#pragma once

#include <string>
#include <string_view>

#include "engine/OperandValue.h"

namespace calc {

class NumberLocale {
 public:
  // A separator that is empty, or that holds a character a number text is
  // made of (a digit, a sign, or the exponent letter), could not be told
  // apart from the number around it; such a separator is replaced by ".".
  explicit NumberLocale(std::string decimalSeparator);

  // The numeric locale that the user has set (LC_ALL, then LC_NUMERIC, then
  // LANG), read from the operating system when called. A locale that can't
  // be loaded gives ".".
  static NumberLocale User();

  // The locale's decimal separator as a text.
  const std::string& DecimalSeparator() const { return separator_; }

  // The number 0 written with a pattern in which "0" stands for a digit, "."
  // for the separator and "-" for itself: "0." gives "0,", "-0." gives "-0,"
  // and "." gives "," where the separator is ",".
  std::string FormatZero(std::string_view pattern) const;

  // Reads a readout text: an optional "-", digits, the separator and more
  // digits, and also everything ToText writes (the exponent form and the
  // words "Infinity", "-Infinity" and "Not a number"). Out of range values
  // become +-infinity or 0, as strtod gives them. The lone "-" (a negative
  // number begun, no digit yet) and the empty text read as 0; any other text
  // that is no number reads as NaN.
  double ToNumber(std::string_view text) const;
  double ToNumber(const OperandValue& value) const;

  // Writes a double as C's "%.15G" would (15 significant digits, no trailing
  // zeros, exponent form below 1E-04 and from 1E+15), with the locale's
  // separator, no grouping and no separator for a whole number. Negative zero
  // shows "0"; infinities show "Infinity" / "-Infinity", NaN "Not a number".
  std::string ToText(double number) const;
  std::string ToText(const OperandValue& value) const;

  // The numeric test of a divisor against 0: "0.", "-0." and "0.000" are zero.
  bool IsZero(const OperandValue& value) const;

 private:
  std::string separator_;
};

}  // namespace calc
