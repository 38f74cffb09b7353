// A readout of up to kDrawnWholeCodePoints code points, every result the
// engine computes among them, is drawn whole; a result is heard whole, a
// typed number too long to be read as one as its length and last digits. Judged
// from the pixels alone: what the readout draws must be the whole text as a
// plain QLabel draws it in the readout's face at some size between its own
// and the floor, and at a point larger the text would not have fitted. Run
// at every scale and font resolution in CMakeLists.txt.
#include <QAccessible>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "PlainLabel.h"
#include "ShowReadout.h"
#include "ShownWindow.h"

namespace {

using calc::test::Digits;
using calc::test::Show;

// The smallest rectangle that holds every pixel in which `image` differs
// from `blank`, an image of the same size without the text.
QRect InkBox(const QImage& image, const QImage& blank) {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == blank.pixel(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (left > right) return QRect();
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage Grab(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The whole of `text` as an unframed QLabel far wider than the readout
// draws it in `font`, in the readout's colours; `nudge` widens and heightens
// it by whole pixels, which moves the text by fractions of a device pixel
// where a pixel is not a whole number of them.
QImage PlainDrawing(const QLabel& readout, const QString& text,
                    const QFont& font, QSize nudge) {
  return calc::test::UnframedLabelShowing(
             readout, text, font,
             QSize(readout.width() * 3, readout.height() * 2) + nudge)
      .convertToFormat(QImage::Format_RGB32);
}

// What of `image` is ink: the smallest rectangle around all that is not
// the readout's back colour.
QImage InkOf(const QImage& image) {
  QImage blank(image.size(), image.format());
  blank.fill(QColor(0, 192, 192));
  return image.copy(InkBox(image, blank));
}

// Whether `ink` is exactly what a plain label draws of `text` in `font`, at
// one of the fractional places the readout may have put it at.
bool DrawnAs(const QLabel& readout, const QString& text, const QFont& font,
             const QImage& ink) {
  const QImage plain = InkOf(PlainDrawing(readout, text, font, QSize()));
  if (std::abs(plain.width() - ink.width()) > 1 ||
      std::abs(plain.height() - ink.height()) > 1) {
    return false;
  }
  for (int dx = 0; dx < 4; ++dx) {
    for (int dy = 0; dy < 4; ++dy) {
      if (InkOf(PlainDrawing(readout, text, font, QSize(dx, dy))) == ink) {
        return true;
      }
    }
  }
  return false;
}

// The smallest size the readout may draw a text at: two thirds of its own 12
// points.
constexpr double kFloorPoints = 8.0;

const QStringList kSeparators{".", ",", QString::fromUtf8("\u066B")};

}  // namespace

class ReadoutFitTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void shortReadoutIsDrawnAndHeardWhole_data();
  void shortReadoutIsDrawnAndHeardWhole();
  void resultOfClicksIsDrawnWhole_data();
  void resultOfClicksIsDrawnWhole();

 private:
  QLabel* Readout() const { return window_.Readout(); }
  QString Heard() const { return window_.Heard(); }
  void CheckDrawnWhole(const QString& text);

  calc::test::ShownWindow window_;
};

void ReadoutFitTest::CheckDrawnWhole(const QString& text) {
  QLabel* readout = Readout();
  const QImage drawn = Grab(*readout);
  readout->setText(QString());
  const QImage blank = Grab(*readout);
  readout->setText(text);
  const QRect ink = InkBox(drawn, blank);
  QVERIFY2(!ink.isEmpty(), "something is drawn");
  const QImage drawnInk = drawn.copy(ink);
  // The inside of the border, in device pixels, judged from the blank
  // readout: where a row across its middle has the back colour.
  const int middle = blank.height() / 2;
  int insideLeft = 0;
  while (blank.pixelColor(insideLeft, middle) != QColor(0, 192, 192)) {
    ++insideLeft;
  }
  int insideRight = blank.width() - 1;
  while (blank.pixelColor(insideRight, middle) != QColor(0, 192, 192)) {
    --insideRight;
  }
  const int insideWidth = insideRight - insideLeft + 1;

  // The largest size whose plain drawing of the whole text is what the
  // readout drew: its first and last character, and all between.
  const double own = readout->font().pointSizeF();
  double found = 0;
  for (double points = own; points >= kFloorPoints; points -= 0.25) {
    QFont font = readout->font();
    font.setPointSizeF(points);
    if (DrawnAs(*readout, text, font, drawnInk)) {
      found = points;
      break;
    }
  }
  if (found == 0) {
    drawn.save(QDir::temp().filePath("readout-not-whole.png"));
    QFAIL(qPrintable("not drawn whole at " + QString::number(own) + " to " +
                     QString::number(kFloorPoints) + " points: " + text));
  }
  // Just as small as it must be: a point larger, right-aligned where the
  // readout put it, it would have run past the left border.
  if (found < own) {
    QFont larger = readout->font();
    larger.setPointSizeF(found + 1);
    const int largerInk =
        InkOf(PlainDrawing(*readout, text, larger, QSize())).width();
    const int rightGap = insideRight - ink.right();
    QVERIFY2(largerInk + rightGap > insideWidth,
             qPrintable("drawn at " + QString::number(found) +
                        " points, smaller than it must be: " + text));
  }
}

void ReadoutFitTest::shortReadoutIsDrawnAndHeardWhole_data() {
  QTest::addColumn<QString>("readout");
  QTest::addColumn<QString>("heard");
  // Results at their longest (sign, 15 digits, separator, exponent), the
  // fixed forms, the words, a short result, and typed numbers at the most
  // code points that are heard whole.
  const QStringList texts{"-1.42857142857143E-07",
                          "1.42857142857143E-07",
                          "1.79769313486232E+308",
                          "-1.79769313486232E+308",
                          "-2.22507385850720E-308",
                          "-0.000123456789012345",
                          "-123456789012345",
                          "0.666666666666667",
                          "Infinity",
                          "-Infinity",
                          "Not a number",
                          "8"};
  // Typed numbers at the most code points that are drawn whole: read on
  // demand, they too are the number itself.
  const QStringList typed{Digits(23) + ".", "-" + Digits(22) + ".",
                          "-" + Digits(20) + ".88"};
  for (const QString& separator : kSeparators) {
    for (QString text : texts + typed) {
      text.replace(".", separator);
      QTest::newRow(qPrintable(text)) << text << text;
    }
  }
}

void ReadoutFitTest::shortReadoutIsDrawnAndHeardWhole() {
  QFETCH(QString, readout);
  QFETCH(QString, heard);
  Show(Readout(), Digits(300) + ".");  // from an elided readout to this one
  Show(Readout(), readout);
  QCOMPARE(Readout()->text(), readout);
  QCOMPARE(Heard(), heard);
  CheckDrawnWhole(readout);
}

void ReadoutFitTest::resultOfClicksIsDrawnWhole_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QString>("result");
  const QStringList seventhOfAMillionth{
      "Number1", "Operator0", "Number7", "Operator0", "Number1", "Number0",
      "Number0", "Number0",   "Number0", "Number0",   "Number0", "Operator4"};
  for (const QString& separator : kSeparators) {
    QTest::newRow(qPrintable("1 / 7 / 1000000 = " + separator))
        << separator << seventhOfAMillionth
        << "1" + separator + "42857142857143E-07";
    QTest::newRow(qPrintable("- 1 / 7 / 1000000 = " + separator))
        << separator << QStringList{"Operator3"} + seventhOfAMillionth
        << "-1" + separator + "42857142857143E-07";
  }
}

void ReadoutFitTest::resultOfClicksIsDrawnWhole() {
  QFETCH(QString, separator);
  QFETCH(QStringList, clicks);
  QFETCH(QString, result);
  window_.Open(separator.toStdString());
  if (QTest::currentTestFailed()) return;
  window_.Click(clicks);
  QCOMPARE(Readout()->text(), result);
  QCOMPARE(Heard(), result);
  CheckDrawnWhole(result);
}

QTEST_MAIN(ReadoutFitTest)
#include "ReadoutFitTest.moc"
