#include "window/readout/ReadoutTail.h"

#include <QLabel>
#include <cstddef>

#include "window/accessibility/SpokenNumber.h"

namespace calc {
namespace {

bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the last `codePoints` code points of a UTF-8 text begin. Walks back
// over at most that many lead bytes, whatever the length of the text.
std::size_t StartOfLast(std::string_view utf8, int codePoints) {
  std::size_t start = utf8.size();
  int seen = 0;
  while (start > 0 && seen < codePoints) {
    --start;
    if (!IsContinuationByte(utf8[start])) ++seen;
  }
  return start;
}

}  // namespace

QString ReadoutTail(std::string_view utf8) {
  const std::size_t start = StartOfLast(utf8, kReadoutTailCodePoints);
  if (start == 0 || utf8.front() != '-') {
    return QString::fromUtf8(utf8.substr(start));
  }
  // A negative number cut: the label shows its sign before the end.
  const std::size_t rest = StartOfLast(utf8, kReadoutTailCodePoints - 1);
  return QLatin1Char('-') + QString::fromUtf8(utf8.substr(rest));
}

void ShowReadoutText(QLabel* readout, std::string_view utf8,
                     std::string_view separator) {
  const QString tail = ReadoutTail(utf8);
  // QLabel::setText() announces a new text only while the name is empty;
  // setAccessibleName() announces every call, even with the same name.
  // Ordered so that exactly one of the two speaks when what is heard
  // changes: the name is cleared after the text is in place, and set
  // before it.
  if (!SaidAsItsLength(utf8)) {
    readout->setText(tail);
    if (!readout->accessibleName().isEmpty()) {
      readout->setAccessibleName(QString());
    }
  } else {
    const QString summary = SpokenNumber(utf8, separator);
    if (readout->accessibleName() != summary) {
      readout->setAccessibleName(summary);
    }
    readout->setText(tail);
  }
}

}  // namespace calc
