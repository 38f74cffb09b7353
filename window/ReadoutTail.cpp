#include "window/ReadoutTail.h"

#include <cstddef>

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
  return QString::fromUtf8(tail.data(), static_cast<qsizetype>(tail.size()));
}

}  // namespace calc
