#include "window/controls/TwipsGeometry.h"

namespace calc {
namespace {

constexpr int kTwipsPerPixel = 15;

// Nearest pixel, halves away from zero, for the non-negative twips of the
// window's layout.
int EdgeToPixels(int twips) {
  return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

}  // namespace

QRect ToPixels(const TwipsRect& twips) {
  const int left = EdgeToPixels(twips.left);
  const int top = EdgeToPixels(twips.top);
  const int right = EdgeToPixels(twips.left + twips.width);
  const int bottom = EdgeToPixels(twips.top + twips.height);
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace calc
