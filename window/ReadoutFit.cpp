#include "window/ReadoutFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "window/ReadoutSummary.h"

namespace calc {
namespace {

// Sizes are tried in quarter points: finer than one pixel of font size at
// any scale the readout meets, so "just small enough" is within a pixel.
constexpr double kPointStep = 0.25;

// The test QLabel itself makes: a text that comes back unelided is drawn
// whole.
bool Fits(const QFontMetrics& metrics, const QString& text, int width) {
  return metrics.elidedText(text, Qt::ElideLeft, width) == text;
}

qsizetype CodePoints(const QString& text) {
  return std::count_if(text.begin(), text.end(),
                       [](QChar c) { return !c.isLowSurrogate(); });
}

QFont AtPoints(QFont font, double points) {
  font.setPointSizeF(points);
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
  // The sign and the rest are measured apart; where the pair kerns, one
  // character less makes room.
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
  if (CodePoints(text) > kHeardWholeCodePoints) {
    return {ElidedKeepingSign(metrics, text, width), own};
  }

  const double ownPoints =
      own.pointSizeF() > 0 ? own.pointSizeF() : QFontInfo(own).pointSizeF();
  const auto fitsAt = [&](double points) {
    return Fits(QFontMetrics(AtPoints(own, points), &label), text, width);
  };
  // Widths shrink about in proportion to the size, so the first guess is
  // close; the walks settle it on the largest step that fits.
  const int ownWidth = std::max(1, metrics.horizontalAdvance(text));
  const double guess =
      std::floor(ownPoints * width / ownWidth / kPointStep) * kPointStep;
  double points =
      std::max(kReadoutFloorPoints, std::min(guess, ownPoints - kPointStep));
  while (points > kReadoutFloorPoints && !fitsAt(points)) points -= kPointStep;
  while (points + kPointStep < ownPoints && fitsAt(points + kPointStep)) {
    points += kPointStep;
  }
  const QFont font = AtPoints(own, points);
  if (fitsAt(points)) return {text, font};
  // Not even the floor holds it (a face far wider than the one asked for):
  // legible, with its sign and end, rather than whole and too small to read.
  return {ElidedKeepingSign(QFontMetrics(font, &label), text, width), font};
}

}  // namespace calc
