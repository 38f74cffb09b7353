#include "window/accessibility/SpokenNumber.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstddef>

namespace calc {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

QString Spoken(const char* text) {
  return QCoreApplication::translate("calc::Spoken", text);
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

QString Negative(const QString& said) {
  //: A negative number: %1 is the number without its sign, e.g. "minus
  //: 7", "minus 24 digits, ending 9 0 1 2 3 4"; also the negative
  //: exponent of "times ten to the minus 7".
  return QCoreApplication::translate("calc::Spoken", "minus %1").arg(said);
}

// A typed number too long to be read: its length and its last digits.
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
        said << Spoken(QT_TRANSLATE_NOOP("calc::Spoken", "point"));
      }
    } else {
      last.remove_prefix(1);
    }
  }
  // Counted from the length, not digit by digit, so that a press costs the
  // same however long the number has grown: the engine types a number as
  // digits around exactly one separator.
  const auto digits = static_cast<int>(body.size() - separator.size());
  //: A typed number too long to read as a number: %n is how many
  //: digits it has, %1 its last digits said one by one.
  return QCoreApplication::translate("calc::Spoken", "%n digits, ending %1",
                                     nullptr, digits)
      .arg(said.join(QLatin1Char(' ')));
}

// "1.42857142857143E-07": the mantissa as it is written, the exponent
// without its leading zeros and with its sign in words.
QString TimesTenToThe(std::string_view mantissa, std::string_view exponent) {
  const bool negative = exponent.starts_with('-');
  if (negative || exponent.starts_with('+')) exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') {
    exponent.remove_prefix(1);
  }
  const QString power = QString::fromUtf8(exponent);
  //: A result in E notation: %1 is its mantissa, %2 its exponent (a
  //: number, or "minus" and a number), e.g. "1.5 times ten to the minus
  //: 7" for 1.5E-07.
  return QCoreApplication::translate("calc::Spoken", "%1 times ten to the %2")
      .arg(QString::fromUtf8(mantissa), negative ? Negative(power) : power);
}

// A readout without its sign, said.
QString SaidWithoutSign(std::string_view body, std::string_view separator) {
  if (TooLongToSay(body)) return LengthAndEnd(body, separator);
  //: The readout of an infinite result.
  if (body == "Infinity") {
    return Spoken(QT_TRANSLATE_NOOP("calc::Spoken", "Infinity"));
  }
  //: The readout of a result that is no number, as of infinity minus
  //: infinity.
  if (body == "Not a number") {
    return Spoken(QT_TRANSLATE_NOOP("calc::Spoken", "Not a number"));
  }
  // A result this short: the search for its exponent costs nothing.
  if (const std::size_t e = body.find('E'); e != std::string_view::npos) {
    return TimesTenToThe(body.substr(0, e), body.substr(e + 1));
  }
  if (!separator.empty() && body.ends_with(separator)) {
    body.remove_suffix(separator.size());
  }
  return QString::fromUtf8(body);
}

}  // namespace

bool SaidAsItsLength(std::string_view readout) {
  return TooLongToSay(readout.starts_with('-') ? readout.substr(1) : readout);
}

QString SpokenNumber(std::string_view readout, std::string_view separator) {
  if (!readout.starts_with('-')) return SaidWithoutSign(readout, separator);
  readout.remove_prefix(1);
  // The lone "-" of a negative number begun, before its first digit.
  if (readout.empty()) {
    return Spoken(QT_TRANSLATE_NOOP("calc::Spoken", "minus"));
  }
  return Negative(SaidWithoutSign(readout, separator));
}

}  // namespace calc
