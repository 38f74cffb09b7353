// ReadoutLabel: the readout. A text that fits is drawn as any label draws
// it; a longer one as FitReadout (ReadoutFit.h) gives it: a computed result
// whole in a smaller size, a long typed number as its sign, "…" and the end
// of it. Everything else (text(), font, colours, frame, alignment, what a
// screen reader hears) stays the QLabel's own; it keeps no state.
#pragma once

#include <QLabel>

class QPaintEvent;

namespace calc {

class ReadoutLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace calc
