// ReadoutLabel: the readout. Where its text is wider than the label, it
// draws whole characters only: "…" at the left, which says the number goes
// on, then as much of the end of the text as fits, where typed digits
// appear. Everything else (text(), font, colours, frame, alignment, what a
// screen reader hears) stays the QLabel's own; it keeps no state.
#pragma once

#include <QLabel>
#include <QString>

class QPaintEvent;

namespace calc {

class ReadoutLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// What a readout label draws of a text: the text itself where it fits,
// else "…" and the longest end of the text that fits beside it.
QString VisibleReadout(const QLabel& label, const QString& text);

}  // namespace calc
