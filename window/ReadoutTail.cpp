#include "window/ReadoutTail.h"

#include <QLabel>
#include <algorithm>
#include <cstddef>

#include "window/ReadoutSummary.h"

namespace calc {
namespace {

bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

QString ReadoutTail(std::string_view utf8) {
  // Walks back over at most kReadoutTailCodePoints lead bytes, whatever the
  // length of the text.
  std::size_t start = utf8.size();
  int codePoints = 0;
  while (start > 0 && codePoints < kReadoutTailCodePoints) {
    --start;
    if (!IsContinuationByte(utf8[start])) ++codePoints;
  }
  const std::string_view tail = utf8.substr(start);
  return QString::fromUtf8(tail);
}

void ShowReadoutText(QLabel* readout, std::string_view utf8) {
  const QString tail = ReadoutTail(utf8);
  const auto codePoints = std::count_if(
      tail.begin(), tail.end(), [](QChar c) { return !c.isLowSurrogate(); });
  // QLabel::setText() announces a new text only while the name is empty;
  // setAccessibleName() announces every call, even with the same name.
  // Ordered so that exactly one of the two speaks when what is heard
  // changes: the name is cleared after the text is in place, and set
  // before it.
  if (codePoints <= kHeardWholeCodePoints) {
    readout->setText(tail);
    if (!readout->accessibleName().isEmpty()) {
      readout->setAccessibleName(QString());
    }
  } else {
    const QString summary = LongReadoutSummary(utf8);
    if (readout->accessibleName() != summary) {
      readout->setAccessibleName(summary);
    }
    readout->setText(tail);
  }
}

}  // namespace calc
