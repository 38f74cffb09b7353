#include "window/controls/FocusRing.h"

#include <QPainter>
#include <QPalette>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

namespace calc {
namespace {

constexpr double kLeastContrast = 3.0;
// Thickness and inset in logical pixels: two are at least two device
// pixels at any scale. The inset keeps the ring off the bevel, on the
// face whose colour the palette gives.
constexpr int kRingWidth = 2;
constexpr int kRingInset = 2;

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92
                            : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
         0.0722 * Linear(rgb.blueF());
}

// The face as a style draws it: a gradient about the palette's button
// colour (Fusion lightens it by up to a third, and shades it a little
// towards the bottom).
std::array<QColor, 3> FaceShades(const QColor& face) {
  return {face, face.lighter(140), face.darker(110)};
}

double LeastContrast(const QColor& colour, const std::array<QColor, 3>& face) {
  double least = 21.0;
  for (const QColor& shade : face) {
    least = std::min(least, ContrastRatio(colour, shade));
  }
  return least;
}

// The highlight's hue and saturation at the lightness whose least contrast
// against the face is the greatest; lightness is searched in steps, as
// luminance does not follow it in a straight line.
QColor BestLightness(const QColor& hue, const std::array<QColor, 3>& face) {
  const QColor hsl = hue.toHsl();
  QColor best = hsl.toRgb();
  double bestContrast = 0.0;
  for (int lightness = 0; lightness <= 255; ++lightness) {
    const QColor candidate = QColor::fromHsl(std::max(hsl.hslHue(), 0),
                                             hsl.hslSaturation(), lightness)
                                 .toRgb();
    const double contrast = LeastContrast(candidate, face);
    if (contrast > bestContrast) {
      bestContrast = contrast;
      best = candidate;
    }
  }
  return best;
}

}  // namespace

double ContrastRatio(const QColor& one, const QColor& other) {
  const double a = Luminance(one) + 0.05;
  const double b = Luminance(other) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

QColor FocusRingColour(const QPalette& palette) {
  const auto face =
      FaceShades(palette.color(QPalette::Active, QPalette::Button));
  const QColor back = palette.color(QPalette::Active, QPalette::Window);
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  const std::array<QColor, 3> candidates = {
      highlight, palette.color(QPalette::Active, QPalette::ButtonText),
      palette.color(QPalette::Active, QPalette::WindowText)};
  // Best one that stands out from the window's back as well, should the
  // ring ever be seen beside it; the ring lies on the face, so that is the
  // contrast it must have.
  for (const QColor& candidate : candidates) {
    if (LeastContrast(candidate, face) >= kLeastContrast &&
        ContrastRatio(candidate, back) >= kLeastContrast) {
      return candidate.toRgb();
    }
  }
  for (const QColor& candidate : candidates) {
    if (LeastContrast(candidate, face) >= kLeastContrast) {
      return candidate.toRgb();
    }
  }
  return BestLightness(highlight, face);
}

void FocusRingButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QPen pen(FocusRingColour(palette()), kRingWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A pen of even width centred on a rectangle's edge covers whole pixels
  // on both sides of it.
  const int half = kRingWidth / 2;
  painter.drawRect(QRectF(rect()).adjusted(kRingInset + half, kRingInset + half,
                                           -(kRingInset + half),
                                           -(kRingInset + half)));
}

}  // namespace calc
