#include "window/readout/ReadoutLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "window/readout/ReadoutFit.h"

namespace calc {

void ReadoutLabel::paintEvent(QPaintEvent* event) {
  const ReadoutDrawing drawing = FitReadout(*this, text());
  if (drawing.text == text() && drawing.font == font()) {
    QLabel::paintEvent(event);  // it fits: drawn as any label draws it
    return;
  }
  QFrame::paintEvent(event);  // the border
  QPainter painter(this);
  painter.setFont(drawing.font);
  QStyleOption option;
  option.initFrom(this);
  // Digits, a sign, a separator and "…" run left to right in every locale.
  style()->drawItemText(
      &painter, ReadoutTextRect(*this),
      static_cast<int>(alignment()) | Qt::TextForceLeftToRight, option.palette,
      isEnabled(), drawing.text, foregroundRole());
}

}  // namespace calc
