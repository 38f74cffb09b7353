// What the readout suites give the readout label: texts as the engine
// writes them, handed over as the window hands them over.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QLabel>
#include <QString>
#include <string>
#include <string_view>

#include "window/readout/ReadoutTail.h"

namespace calc::test {

// "123456789123…", n digits.
inline QString Digits(int n) {
  QString digits;
  for (int i = 0; i < n; ++i) digits += QChar('1' + i % 9);
  return digits;
}

// The separator of a readout text: its first character that is no digit,
// sign or letter; "." where it has none.
inline std::string SeparatorOf(const QString& text) {
  for (QChar c : text) {
    if (!c.isDigit() && c != '-' && !c.isLetter() && !c.isSpace()) {
      return QString(c).toStdString();
    }
  }
  return ".";
}

inline void Show(QLabel* readout, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  calc::ShowReadoutText(readout, std::string_view(utf8.data(), utf8.size()));
}

}  // namespace calc::test
