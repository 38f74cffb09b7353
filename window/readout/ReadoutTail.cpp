#include "window/readout/ReadoutTail.h"

#include <QLabel>
#include <cstddef>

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

namespace {

// Set before the text, so that whoever reads the label on hearing of its
// new text finds both in place.
constexpr char kOnlyTheEnd[] = "readoutHoldsOnlyTheEnd";

}  // namespace

void ShowReadoutText(QLabel* readout, std::string_view utf8) {
  readout->setProperty(kOnlyTheEnd,
                       StartOfLast(utf8, kReadoutTailCodePoints) > 0);
  readout->setText(ReadoutTail(utf8));
}

bool HoldsOnlyTheEnd(const QLabel* readout) {
  return readout->property(kOnlyTheEnd).toBool();
}

}  // namespace calc
