#include "window/readout/ReadoutFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// A text fits where eliding leaves it as it is; a label then draws it
// whole.
bool Fits(const QFontMetrics& metrics, const QString& text, int width) {
  return metrics.elidedText(text, Qt::ElideLeft, width) == text;
}

qsizetype CodePoints(const QString& text) {
  return std::count_if(text.begin(), text.end(),
                       [](QChar c) { return !c.isLowSurrogate(); });
}

// Sizes are tried in whole pixels of the layout: the font system draws a
// face at whole pixel sizes, so any finer step would only try each size
// again, and a size first met costs a new font engine.
QFont AtPixels(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

// "…" and the longest end of `text` that fits beside it in `width`.
QString ElidedEnd(const QFontMetrics& metrics, const QString& text, int width) {
  // Eliding lays out all of the text it is given, and the tail is many times
  // longer than what the label shows. Where the last characters alone are
  // already too wide, they hold the whole visible end, so only they are
  // elided; that keeps a click on a long readout as cheap as on a short one
  // (README, "Performance", click to repainted readout).
  constexpr qsizetype kEnoughToOverflow = 48;
  if (text.size() > kEnoughToOverflow) {
    qsizetype start = text.size() - kEnoughToOverflow;
    if (text.at(start).isLowSurrogate()) --start;  // keep a pair whole
    const QString end = text.mid(start);
    const QString elided = metrics.elidedText(end, Qt::ElideLeft, width);
    if (elided != end) return elided;
  }
  return metrics.elidedText(text, Qt::ElideLeft, width);
}

// A text too long to show: its sign stays at the left, since a number seen
// without it reads as another number, then "…" and the end.
QString ElidedKeepingSign(const QFontMetrics& metrics, const QString& text,
                          int width) {
  if (!text.startsWith(QLatin1Char('-')))
    return ElidedEnd(metrics, text, width);
  const QString sign = text.left(1);
  const QString body = text.mid(1);
  // The sign and the rest are measured apart; where the pair kerns, the
  // end is cut a pixel narrower until the whole fits.
  for (int room = width - metrics.horizontalAdvance(sign); room > 0; --room) {
    const QString shown = sign + ElidedEnd(metrics, body, room);
    if (metrics.horizontalAdvance(shown) <= width) return shown;
  }
  return sign;
}

}  // namespace

QRect ReadoutTextRect(const QLabel& label) {
  // The contents less the margin, and, for a framed label without an indent
  // of its own, half an "x" of the label's font on the aligned side. The
  // readout is right-aligned, so its text keeps that gap from the right
  // border at every size it is drawn.
  const int margin = label.margin();
  QRect rect = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  int indent = label.indent();
  if (indent < 0 && label.frameWidth() > 0) {
    indent =
        label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
  }
  if (indent > 0) {
    if (label.alignment() & Qt::AlignRight)
      rect.setRight(rect.right() - indent);
    if (label.alignment() & Qt::AlignLeft) rect.setLeft(rect.left() + indent);
  }
  return rect;
}

ReadoutDrawing FitReadout(const QLabel& label, const QString& text) {
  const QFont own = label.font();
  const QFontMetrics metrics = label.fontMetrics();
  const int width = ReadoutTextRect(label).width();
  if (Fits(metrics, text, width)) return {text, own};
  if (CodePoints(text) > kDrawnWholeCodePoints) {
    return {ElidedKeepingSign(metrics, text, width), own};
  }

  const double pixelsPerPoint = label.logicalDpiY() / 72.0;
  const int ownPixels =
      own.pixelSize() > 0
          ? own.pixelSize()
          : static_cast<int>(std::lround(own.pointSizeF() * pixelsPerPoint));
  const int floorPixels =
      static_cast<int>(std::ceil(kReadoutFloorPoints * pixelsPerPoint - 1e-9));
  const auto fitsAt = [&](int pixels) {
    return Fits(QFontMetrics(AtPixels(own, pixels), &label), text, width);
  };
  // Widths shrink about in proportion to the size, so the first guess is
  // close; the walks settle it on the largest size that fits.
  const int ownWidth = std::max(1, metrics.horizontalAdvance(text));
  const int guess = ownPixels * width / ownWidth;
  int pixels = std::max(floorPixels, std::min(guess, ownPixels - 1));
  while (pixels > floorPixels && !fitsAt(pixels)) --pixels;
  while (pixels + 1 < ownPixels && fitsAt(pixels + 1)) ++pixels;
  const QFont font = AtPixels(own, pixels);
  if (fitsAt(pixels)) return {text, font};
  // Not even the floor holds it (a face far wider than the one asked for):
  // legible, with its sign and end, rather than whole and too small to read.
  return {ElidedKeepingSign(QFontMetrics(font, &label), text, width), font};
}

}  // namespace calc
