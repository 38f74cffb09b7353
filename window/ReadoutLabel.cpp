#include "window/ReadoutLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOption>

namespace calc {
namespace {

// The rectangle in which QLabel lays out a plain text: the contents less the
// margin, and, for a framed label without an indent of its own, half an "x"
// on the aligned side. The readout is right-aligned, so its text keeps that
// gap from the right border whether it is elided or not.
QRect TextRect(const QLabel& label) {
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

}  // namespace

QString VisibleReadout(const QLabel& label, const QString& text) {
  const QFontMetrics metrics = label.fontMetrics();
  const int width = TextRect(label).width();
  // Eliding lays out all of the text it is given, and the tail is some ten
  // times longer than what the label shows. Where the last characters
  // alone are already too wide, they hold the whole visible end, so only
  // they are elided: 12 microseconds in place of 58 for a 256-character
  // tail, a click's largest cost after the tail is in place.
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

void ReadoutLabel::paintEvent(QPaintEvent* event) {
  const QString visible = VisibleReadout(*this, text());
  if (visible == text()) {
    QLabel::paintEvent(event);  // it fits: drawn as any label draws it
    return;
  }
  QFrame::paintEvent(event);  // the border
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  // Digits, a separator and "…" run left to right in every locale.
  style()->drawItemText(
      &painter, TextRect(*this),
      static_cast<int>(alignment()) | Qt::TextForceLeftToRight, option.palette,
      isEnabled(), visible, foregroundRole());
}

}  // namespace calc
