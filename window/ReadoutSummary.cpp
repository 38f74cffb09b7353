#include "window/ReadoutSummary.h"

#include <algorithm>
#include <cstddef>

namespace calc {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

QString LongReadoutSummary(std::string_view utf8) {
  const bool negative = !utf8.empty() && utf8.front() == '-';
  std::string_view body = negative ? utf8.substr(1) : utf8;

  // The one pass over the whole text. The bytes of a separator of several
  // bytes are all 0x80 or above, so they never count as digits.
  const auto digits = std::count_if(body.begin(), body.end(), IsDigit);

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
  summary +=
      QString::fromUtf8(last.data(), static_cast<qsizetype>(last.size()));
  summary += QStringLiteral(", %1 %2").arg(digits).arg(
      digits == 1 ? QStringLiteral("digit") : QStringLiteral("digits"));
  return summary;
}

}  // namespace calc
