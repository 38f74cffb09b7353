#include "window/accessibility/SpokenReadout.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstddef>

namespace calc {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a text. A typed number may have any length, and this is
// the one pass over all of it: a byte counter per block of 255 bytes lets
// the compiler test many bytes at a time. The bytes of a separator of
// several bytes are all 0x80 or above, never digits.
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

// Whether the number has more than kSpokenWholeDigits significant digits;
// looks no further than it must.
bool TooLongToSay(std::string_view body) {
  int significant = 0;
  for (char c : body) {
    if (c == 'E') return false;  // a result: never more digits than it may
    if (!IsDigit(c) || (significant == 0 && c == '0')) continue;
    if (++significant > kSpokenWholeDigits) return true;
  }
  return false;
}

QString LengthAndEnd(std::string_view body, std::string_view separator) {
  // Back from the end until enough digits are taken; the walk stops on a
  // digit, so a separator among them is whole.
  std::size_t start = body.size();
  int taken = 0;
  while (start > 0 && taken < kSpokenLastDigits) {
    --start;
    if (IsDigit(body[start])) ++taken;
  }
  QStringList said;
  for (std::string_view last = body.substr(start); !last.empty();) {
    if (IsDigit(last.front())) {
      said << QString(QLatin1Char(last.front()));
      last.remove_prefix(1);
    } else if (!separator.empty() && last.starts_with(separator)) {
      last.remove_prefix(separator.size());
      if (!last.empty()) {  // not a separator that only ends the number
        //: The decimal separator said among the last digits of a long
        //: number.
        said << QCoreApplication::translate("calc::Spoken", "point");
      }
    } else {
      last.remove_prefix(1);
    }
  }
  const auto digits = static_cast<int>(CountDigits(body));
  //: A typed number too long to read as a number: %n is how many
  //: digits it has, %1 its last digits said one by one.
  return QCoreApplication::translate("calc::Spoken", "%n digits, ending %1",
                                     nullptr, digits)
      .arg(said.join(QLatin1Char(' ')));
}

}  // namespace

bool SaidAsItsLength(std::string_view readout) {
  return TooLongToSay(readout.starts_with('-') ? readout.substr(1) : readout);
}

QString SpokenNumber(std::string_view readout, std::string_view separator) {
  const bool negative = readout.starts_with('-');
  const std::string_view body = negative ? readout.substr(1) : readout;
  if (TooLongToSay(body)) {
    const QString said = LengthAndEnd(body, separator);
    //: A negative long number: %1 is its length and
    //: last digits.
    return negative ? QCoreApplication::translate("calc::Spoken", "minus %1")
                          .arg(said)
                    : said;
  }
  std::string_view shown = readout;
  if (!separator.empty() && shown.ends_with(separator)) {
    shown.remove_suffix(separator.size());
  }
  return QString::fromUtf8(shown);
}

}  // namespace calc
