// A plain QLabel that looks like the readout: the readout's frame, font,
// colours and alignment at the readout's size, showing a plain text as any
// label shows it. The readout suites judge what the readout draws against
// its pictures, so that no suite leans on the readout's own fitting code.
#pragma once

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QSize>
#include <QString>
#include <memory>

namespace calc::test {

inline std::unique_ptr<QLabel> PlainLabelLike(const QLabel& readout,
                                              const QString& text) {
  auto plain = std::make_unique<QLabel>();
  plain->setFrameStyle(readout.frameStyle());
  plain->setLineWidth(readout.lineWidth());
  plain->setFont(readout.font());
  plain->setPalette(readout.palette());
  plain->setAutoFillBackground(true);
  plain->setAlignment(readout.alignment());
  plain->setTextFormat(Qt::PlainText);
  plain->setText(text);
  plain->resize(readout.size());
  return plain;
}

// What that label draws.
inline QImage PlainLabelShowing(const QLabel& readout, const QString& text) {
  return PlainLabelLike(readout, text)->grab().toImage();
}

// The same label without its frame, in `font`, at `size`: where the whole
// of a text is drawn however wide it is.
inline QImage UnframedLabelShowing(const QLabel& readout, const QString& text,
                                   const QFont& font, QSize size) {
  const auto plain = PlainLabelLike(readout, text);
  plain->setFrameStyle(QFrame::NoFrame);
  plain->setFont(font);
  plain->resize(size);
  return plain->grab().toImage();
}

}  // namespace calc::test
