#include "window/ReadoutSummary.h"

#include <algorithm>
#include <cstddef>

namespace calc {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a text. The one pass over a readout of any length, so it is
// written for speed: a byte counter per block of 255 bytes lets the compiler
// test 16 or 32 bytes at a time, where a size_t counter tests one byte per
// step (README, "Performance", for a click on a readout of 100,000 digits).
// The bytes of a separator of several bytes are all 0x80 or above, never
// digits.
std::size_t CountDigits(std::string_view text) {
  std::size_t digits = 0;
  while (!text.empty()) {
    const std::size_t block = std::min<std::size_t>(text.size(), 255);
    unsigned char inBlock = 0;
    for (std::size_t i = 0; i < block; ++i) {
      inBlock += static_cast<unsigned char>(text[i] - '0') < 10;
    }
    digits += inBlock;
    text.remove_prefix(block);
  }
  return digits;
}

}  // namespace

QString LongReadoutSummary(std::string_view utf8) {
  const bool negative = !utf8.empty() && utf8.front() == '-';
  std::string_view body = negative ? utf8.substr(1) : utf8;

  const std::size_t digits = CountDigits(body);

  // Back from the end until enough digits are taken; a separator among
  // them comes along whole, since the walk only ever stops on a digit.
  std::size_t start = body.size();
  int taken = 0;
  while (start > 0 && taken < kSpokenLastDigits) {
    --start;
    if (IsDigit(body[start])) ++taken;
  }
  const std::string_view last = body.substr(start);

  QString summary;
  if (negative) summary += QStringLiteral("minus ");
  if (start > 0) summary += QChar(0x2026);  // "…": more digits come first
  summary += QString::fromUtf8(last);
  summary += QStringLiteral(", %1 %2").arg(digits).arg(
      digits == 1 ? QStringLiteral("digit") : QStringLiteral("digits"));
  return summary;
}

}  // namespace calc
