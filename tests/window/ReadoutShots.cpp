// Writes pictures of the readout showing a few texts, as the window draws
// them at the scale it runs at, with the font size each is drawn in:
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 readout-shots DIRECTORY
// Not a test: the pictures are for a person to look at (docs/readout/).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTextStream>

#include "window/Calculator.h"
#include "window/readout/ReadoutFit.h"
#include "window/readout/ReadoutTail.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: readout-shots DIRECTORY\n";
    return 2;
  }
  const QDir directory(QString::fromLocal8Bit(argv[1]));
  struct Shot {
    const char* name;
    const char* text;
  };
  const Shot shots[] = {
      {"negative-e-notation", "-1.42857142857143E-07"},
      {"largest", "1.79769313486232E+308"},
      {"typed-negative-40-digits",
       "-1234567890123456789012345678901234567890."},
      {"eight", "8"},
  };
  calc::Calculator window(calc::NumberLocale("."));
  window.show();
  auto* readout = window.findChild<QLabel*>("Readout");
  const qreal ratio = readout->devicePixelRatioF();
  const QString scale = QString::number(ratio);
  QTextStream out(stdout);
  for (const Shot& shot : shots) {
    calc::ShowReadoutText(readout, shot.text);
    const calc::ReadoutDrawing drawing =
        calc::FitReadout(*readout, readout->text());
    const QString file =
        directory.filePath(QString::fromLatin1("readout-%1-scale-%2.png")
                               .arg(QString::fromLatin1(shot.name), scale));
    if (!readout->grab().toImage().save(file)) {
      QTextStream(stderr) << "readout-shots: cannot write " << file << "\n";
      return 1;
    }
    // Pixels of the layout; at a scale of 2 each is two device pixels.
    const int pixels = QFontInfo(drawing.font).pixelSize();
    out << "| " << shot.text << " | " << scale << " | "
        << QFontInfo(drawing.font).pointSizeF() << " pt | " << pixels
        << " px | \"" << drawing.text << "\" | " << QFileInfo(file).fileName()
        << " |\n";
  }
  return 0;
}
