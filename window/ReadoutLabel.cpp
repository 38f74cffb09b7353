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
  // The text is a bounded tail of the readout, so this costs the same for a
  // number of any length.
  return label.fontMetrics().elidedText(text, Qt::ElideLeft,
                                        TextRect(label).width());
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
