// Conversions between readout texts, operand values and doubles.
#include "engine/NumberLocale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace calc {
namespace {

constexpr std::string_view kPlusInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";
constexpr std::string_view kNotANumber = "Not a number";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A separator must not be mistaken for part of a number: ToNumber finds the
// digits, the sign and the exponent letter around it, and number entry relies
// on the separator never starting inside the digits before it.
bool IsUsableSeparator(std::string_view separator) {
  if (separator.empty()) return false;
  for (char c : separator) {
    if (IsDigit(c) || c == '-' || c == '+' || c == 'E' || c == 'e') {
      return false;
    }
  }
  return true;
}

// The decimal exponent of the leading digit of digits "int.frac" times
// 10^exponent, for a text that from_chars found out of range. The caller
// has made sure some digit is not zero.
long long LeadingDigitExponent(std::string_view intDigits,
                               std::string_view fracDigits,
                               long long exponent) {
  const auto firstInt = intDigits.find_first_not_of('0');
  if (firstInt != std::string_view::npos) {
    const auto wholeDigits =
        static_cast<long long>(intDigits.size() - firstInt);
    return wholeDigits - 1 + exponent;
  }
  const auto firstFrac = fracDigits.find_first_not_of('0');
  return -static_cast<long long>(firstFrac) - 1 + exponent;
}

// The exponent of "E-07" or "E+400", held within a range that no sum of
// digit positions can leave.
long long SaturatedExponent(std::string_view exponentText) {
  if (exponentText.empty()) return 0;
  const bool negative = exponentText[0] == '-';
  if (exponentText[0] == '-' || exponentText[0] == '+') {
    exponentText.remove_prefix(1);
  }
  long long exponent = 0;
  for (char c : exponentText) {
    exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
  }
  return negative ? -exponent : exponent;
}

// from_chars over the whole of a text already checked to be a plain C
// number; anything left over counts as no number.
std::errc ParsePlain(const std::string& plain, double& value) {
  const char* last = plain.data() + plain.size();
  const auto [end, error] =
      std::from_chars(plain.data(), last, value, std::chars_format::general);
  if (error == std::errc() && end != last) return std::errc::invalid_argument;
  return error;
}

constexpr double kLargest = std::numeric_limits<double>::max();
// A tenth of the text that ToText writes for the largest double.
constexpr double kLargestShownTenth = 1.79769313486232e307;

}  // namespace

NumberLocale::NumberLocale(std::string decimalSeparator)
    : separator_(IsUsableSeparator(decimalSeparator)
                     ? std::move(decimalSeparator)
                     : std::string(".")) {}

std::string NumberLocale::FormatZero(std::string_view pattern) const {
  std::string out;
  for (char c : pattern) {
    if (c == '.') {
      out += separator_;
    } else {
      out += c;  // "0" and "-" stand for themselves
    }
  }
  return out;
}

double NumberLocale::ToNumber(std::string_view text) const {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (text.empty() || text == "-") return 0;
  if (text == kPlusInfinity) return kInfinity;
  if (text == kMinusInfinity) return -kInfinity;
  if (text == kNotANumber) return kNaN;

  // Split "-ddd<sep>ddd" with an optional "E+dd" and check the shape here,
  // so that from_chars only ever sees the plain C form.
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative) ++i;
  const std::size_t intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::string_view intDigits = text.substr(intStart, i - intStart);
  std::string_view fracDigits;
  if (text.substr(i).starts_with(separator_)) {
    i += separator_.size();
    const std::size_t fracStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (intDigits.empty() && fracDigits.empty()) return kNaN;
  std::string_view exponentText;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    const std::size_t expStart = ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expDigits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == expDigits) return kNaN;
    exponentText = text.substr(expStart, i - expStart);
  }
  if (i != text.size()) return kNaN;

  std::string plain;
  plain.reserve(text.size() + 24);
  if (negative) plain += '-';
  plain += intDigits.empty() ? std::string_view("0") : intDigits;
  plain += '.';
  plain += fracDigits;
  const std::size_t mantissaSize = plain.size();
  if (!exponentText.empty()) {
    plain += 'e';
    plain += exponentText;
  }

  double value = 0;
  const auto error = ParsePlain(plain, value);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone here; give what strtod gives.
    const long long exponent = SaturatedExponent(exponentText);
    if (LeadingDigitExponent(intDigits, fracDigits, exponent) < 0) {
      return negative ? -0.0 : 0.0;
    }
    // The largest double shows as 1.79769313486232E+308, a hair above it.
    // That text must read back as the result it shows, not as infinity:
    // test a tenth of the text against a tenth of it.
    plain.resize(mantissaSize);
    plain += 'e';
    char digits[24];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, exponent - 1).ptr;
    plain.append(digits, written);
    double tenth = 0;
    if (ParsePlain(plain, tenth) == std::errc() &&
        std::fabs(tenth) <= kLargestShownTenth) {
      return negative ? -kLargest : kLargest;
    }
    return negative ? -kInfinity : kInfinity;
  }
  if (error != std::errc()) return kNaN;
  return value;
}

double NumberLocale::ToNumber(const OperandValue& value) const {
  switch (value.kind) {
    case OperandKind::Empty:
    case OperandKind::Zero:
      return 0;
    case OperandKind::Double:
      return value.number;
    case OperandKind::Text:
      return ToNumber(value.text);
  }
  return 0;
}

std::string NumberLocale::ToText(double number) const {
  if (std::isnan(number)) return std::string(kNotANumber);
  if (std::isinf(number)) {
    return std::string(number > 0 ? kPlusInfinity : kMinusInfinity);
  }
  if (number == 0) return "0";  // negative zero too

  // "%.15G": to_chars with a precision is specified to match printf's %.15g.
  char digits[40];
  const auto [end, error] = std::to_chars(
      digits, digits + sizeof digits, number, std::chars_format::general, 15);
  std::string out;
  if (error != std::errc()) return std::string(kNotANumber);
  for (const char* p = digits; p != end; ++p) {
    if (*p == '.') {
      out += separator_;
    } else if (*p == 'e') {
      out += 'E';
    } else {
      out += *p;
    }
  }
  return out;
}

std::string NumberLocale::ToText(const OperandValue& value) const {
  switch (value.kind) {
    case OperandKind::Empty:
      return {};
    case OperandKind::Zero:
      return "0";
    case OperandKind::Text:
      return value.text;
    case OperandKind::Double:
      return ToText(value.number);
  }
  return {};
}

bool NumberLocale::IsZero(const OperandValue& value) const {
  return ToNumber(value) == 0;
}

}  // namespace calc
