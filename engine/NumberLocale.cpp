// Conversions between readout texts, operand values and doubles, and the
// user's decimal separator read from the operating system.
#include "engine/NumberLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace calc {
namespace {

constexpr std::string_view kPlusInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";
constexpr std::string_view kNotANumber = "Not a number";

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargest = std::numeric_limits<double>::max();
// A tenth of the text that ToText writes for the largest double.
constexpr double kLargestShownTenth = 1.79769313486232e307;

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

// A number text taken apart: "-12,5E+07" is negative with the digits "12"
// and "5" around the separator and the exponent "+07".
struct NumberParts {
  bool negative = false;
  std::string_view whole;     // the digits before the separator
  std::string_view fraction;  // the digits after it
  std::string_view exponent;  // after the "E": an optional sign and digits
};

// Takes the digits at the front of text off it.
std::string_view TakeDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  const std::string_view digits = text.substr(0, count);
  text.remove_prefix(count);
  return digits;
}

// Splits "-"?, digits, the separator and digits, then "E", a sign and digits
// where given; at least one digit before the exponent. Any other text is no
// number.
std::optional<NumberParts> SplitNumber(std::string_view text,
                                       std::string_view separator) {
  NumberParts parts;
  parts.negative = text.starts_with('-');
  if (parts.negative) text.remove_prefix(1);
  parts.whole = TakeDigits(text);
  if (text.starts_with(separator)) {
    text.remove_prefix(separator.size());
    parts.fraction = TakeDigits(text);
  }
  if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
  if (text.starts_with('E') || text.starts_with('e')) {
    text.remove_prefix(1);
    const std::string_view exponent = text;
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    if (TakeDigits(text).empty()) return std::nullopt;
    parts.exponent = exponent.substr(0, exponent.size() - text.size());
  }
  if (!text.empty()) return std::nullopt;
  return parts;
}

// The parts in the plain C form that from_chars reads, "-12.5e+07", with the
// exponent given.
std::string PlainText(const NumberParts& parts, std::string_view exponent) {
  const std::string_view whole =
      parts.whole.empty() ? std::string_view("0") : parts.whole;
  std::string plain;
  // Exactly the length, so that a short number stays in the string itself.
  plain.reserve((parts.negative ? 1 : 0) + whole.size() + 1 +
                parts.fraction.size() +
                (exponent.empty() ? 0 : 1 + exponent.size()));
  if (parts.negative) plain += '-';
  plain += whole;
  plain += '.';
  plain += parts.fraction;
  if (!exponent.empty()) {
    plain += 'e';
    plain += exponent;
  }
  return plain;
}

// from_chars over the whole of a plain text; anything left over counts as
// no number.
std::errc ParsePlain(const std::string& plain, double& value) {
  const char* last = plain.data() + plain.size();
  const auto [end, error] =
      std::from_chars(plain.data(), last, value, std::chars_format::general);
  if (error == std::errc() && end != last) return std::errc::invalid_argument;
  return error;
}

// The exponent "-07" or "+400" as a number, held within a range that no sum
// of digit positions can leave however many digits it has.
long long SaturatedExponent(std::string_view exponent) {
  const bool negative = exponent.starts_with('-');
  if (exponent.starts_with('-') || exponent.starts_with('+')) {
    exponent.remove_prefix(1);
  }
  long long value = 0;
  for (char c : exponent) {
    value = std::min(value * 10 + (c - '0'), 1'000'000'000'000LL);
  }
  return negative ? -value : value;
}

// The decimal exponent of the leading digit of the parts, with the exponent
// given. The caller has made sure some digit is not zero.
long long LeadingDigitExponent(const NumberParts& parts, long long exponent) {
  const auto firstWhole = parts.whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    const auto wholeDigits =
        static_cast<long long>(parts.whole.size() - firstWhole);
    return wholeDigits - 1 + exponent;
  }
  const auto firstFraction = parts.fraction.find_first_not_of('0');
  return -static_cast<long long>(firstFraction) - 1 + exponent;
}

// The value of a number that from_chars found out of range, where it leaves
// the value alone: zero or infinity with the number's sign, as strtod gives
// them, but the largest double for the text the largest double shows as.
double OutOfRangeValue(const NumberParts& parts) {
  const double sign = parts.negative ? -1.0 : 1.0;
  const long long exponent = SaturatedExponent(parts.exponent);
  if (LeadingDigitExponent(parts, exponent) < 0) return sign * 0.0;
  // The largest double shows as 1.79769313486232E+308, a hair above it.
  // That text must read back as the result it shows, not as infinity: test
  // a tenth of the text against a tenth of it.
  char tenthExponent[24];
  const auto end =
      std::to_chars(tenthExponent, tenthExponent + sizeof tenthExponent,
                    exponent - 1)
          .ptr;
  const std::string tenthText =
      PlainText(parts, std::string_view(tenthExponent, end - tenthExponent));
  double tenth = 0;
  if (ParsePlain(tenthText, tenth) == std::errc() &&
      std::fabs(tenth) <= kLargestShownTenth) {
    return sign * kLargest;
  }
  return sign * kInfinity;
}

}  // namespace

NumberLocale NumberLocale::User() {
  // Only the numeric category is loaded: "" names the locale of LC_ALL, then
  // LC_NUMERIC, then LANG, and a LANG or LC_CTYPE naming a locale that is not
  // installed must not hide an installed LC_NUMERIC. The process's global
  // locale, which the window toolkit owns, is left alone.
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return NumberLocale(".");
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
  std::string separator = radix != nullptr ? radix : "";
  freelocale(numeric);
  return NumberLocale(std::move(separator));
}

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
  if (text.empty() || text == "-") return 0;
  if (text == kPlusInfinity) return kInfinity;
  if (text == kMinusInfinity) return -kInfinity;
  if (text == kNotANumber) return kNaN;
  const std::optional<NumberParts> parts = SplitNumber(text, separator_);
  if (!parts) return kNaN;
  double value = 0;
  const std::errc error = ParsePlain(PlainText(*parts, parts->exponent), value);
  if (error == std::errc::result_out_of_range) return OutOfRangeValue(*parts);
  return error == std::errc() ? value : kNaN;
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
