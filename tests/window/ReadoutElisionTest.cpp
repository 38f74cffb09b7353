// A readout too long to be drawn whole: it is drawn as its sign, "…" and
// the whole characters of its end that fit, and a screen reader hears its
// length and last digits in its place, announced once per click. A readout that
// fits is drawn and heard as itself, pixel for pixel as a plain label draws it.
// Run at every scale in CMakeLists.txt.
#include <QAccessible>
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PlainLabel.h"
#include "ShowReadout.h"
#include "ShownWindow.h"
#include "SwitchAccessibilityOn.h"
#include "window/accessibility/SpokenNumber.h"
#include "window/readout/ReadoutTail.h"

namespace {

using calc::test::Digits;
using calc::test::PlainLabelShowing;
using calc::test::SeparatorOf;
using calc::test::Show;
using calc::test::UnframedLabelShowing;

// The names a label had at the moment each of its NameChanged events went
// out, as a screen reader reading it on the event would hear them.
QObject* watched = nullptr;
std::vector<QString>* heardOnEvent = nullptr;

void Record(QAccessibleEvent* event) {
  if (heardOnEvent == nullptr || event->object() != watched ||
      event->type() != QAccessible::NameChanged) {
    return;
  }
  heardOnEvent->push_back(
      event->accessibleInterface()->text(QAccessible::Name));
}

// The first column from the left in which `drawn` differs from `blank`, an
// image of the same size; -1 where none does.
int FirstInkColumn(const QImage& drawn, const QImage& blank) {
  for (int x = 0; x < drawn.width(); ++x) {
    for (int y = 0; y < drawn.height(); ++y) {
      if (drawn.pixel(x, y) != blank.pixel(x, y)) return x;
    }
  }
  return -1;
}

// How wide the ink of `text` is where the label draws it whole.
int InkWidth(const QLabel& readout, const QString& text) {
  const QSize wide(readout.width() * 3, readout.height());
  const QImage drawn =
      UnframedLabelShowing(readout, text, readout.font(), wide);
  const QImage blank =
      UnframedLabelShowing(readout, QString(), readout.font(), wide);
  const int left = FirstInkColumn(drawn, blank);
  const int right =
      drawn.width() - 1 -
      FirstInkColumn(drawn.mirrored(true, false), blank.mirrored(true, false));
  return left < 0 ? 0 : right - left + 1;
}

const QChar kEllipsis(0x2026);

}  // namespace

class ReadoutElisionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QAccessible::installUpdateHandler(Record);
    eventsSent_ = SwitchAccessibilityOn();
    if (!eventsSent_) qWarning("accessibility is off: events go unchecked");
  }
  void init() {
    window_.Open();
    watched = Readout();
    heardOnEvent = &heard_;
  }
  void cleanup() {
    heardOnEvent = nullptr;
    watched = nullptr;
    window_.Close();
  }

  void fittingReadoutIsDrawnAndHeardAsItself_data();
  void fittingReadoutIsDrawnAndHeardAsItself();
  void longReadoutShowsWholeCharactersOfItsEnd_data();
  void longReadoutShowsWholeCharactersOfItsEnd();
  void everyClickAnnouncesTheReadoutOnce();

 private:
  QLabel* Readout() const { return window_.Readout(); }
  QString Heard() const { return window_.Heard(); }
  // Clicks `name` and checks that the readout announced exactly one new,
  // non-empty name, the one it now has.
  void ClickAnnouncingOnce(const QString& name) {
    heard_.clear();
    window_.Button(name)->click();
    const QString now = Heard();
    QVERIFY2(!now.isEmpty(), qPrintable(name));
    if (!eventsSent_) return;
    QVERIFY2(heard_.size() == 1,
             qPrintable(name + " raised " + QString::number(heard_.size()) +
                        " name changes, now " + now));
    QCOMPARE(heard_.front(), now);
  }

  calc::test::ShownWindow window_;
  std::vector<QString> heard_;
  bool eventsSent_ = false;
};

void ReadoutElisionTest::fittingReadoutIsDrawnAndHeardAsItself_data() {
  QTest::addColumn<QString>("readout");
  QTest::newRow("start") << "0.";
  QTest::newRow("comma") << "0,5";
  QTest::newRow("negative") << "-12.";
  QTest::newRow("one digit") << "8";
  QTest::newRow("two-byte separator") << "-3\u066B25";
  QTest::newRow("15 digits") << "-123456789012.345";
}

void ReadoutElisionTest::fittingReadoutIsDrawnAndHeardAsItself() {
  QFETCH(QString, readout);
  QLabel* label = Readout();
  Show(Readout(), Digits(300));  // from a long readout back to a short one
  Show(label, readout);
  QCOMPARE(label->text(), readout);
  QCOMPARE(Heard(), readout);
  QCOMPARE(label->grab().toImage(), PlainLabelShowing(*label, readout));
}

void ReadoutElisionTest::longReadoutShowsWholeCharactersOfItsEnd_data() {
  QTest::addColumn<QString>("readout");
  QTest::addColumn<QString>("heard");
  QTest::newRow("300 digits") << Digits(300) + "."
                              << "300 digits, ending 7 8 9 1 2 3";
  QTest::newRow("100,000 digits") << Digits(100000) + "."
                                  << "100000 digits, ending 5 6 7 8 9 1";
  QTest::newRow("negative") << "-" + Digits(300) + "."
                            << "minus 300 digits, ending 7 8 9 1 2 3";
  QTest::newRow("negative, 40 digits") << "-" + Digits(40) + "."
                                       << "minus 40 digits, ending 8 9 1 2 3 4";
  QTest::newRow("negative, past the label's tail")
      << "-" + Digits(100000) + "."
      << "minus 100000 digits, ending 5 6 7 8 9 1";
  QTest::newRow("negative, comma")
      << "-" + Digits(40) + ",5"
      << "minus 41 digits, ending 9 1 2 3 4 point 5";
  QTest::newRow("negative, separator of two bytes")
      << "-" + Digits(40) + "\u066B" + "5"
      << "minus 41 digits, ending 9 1 2 3 4 point 5";
  QTest::newRow("separator of three bytes")
      << Digits(40) + "\u2396" + "5"
      << "41 digits, ending 9 1 2 3 4 point 5";
  // One code point more than is drawn whole.
  QTest::newRow("25 typed characters") << Digits(24) + "."
                                       << "24 digits, ending 1 2 3 4 5 6";
  QTest::newRow("25 typed characters, negative")
      << "-" + Digits(23) + "."
      << "minus 23 digits, ending 9 1 2 3 4 5";
}

void ReadoutElisionTest::longReadoutShowsWholeCharactersOfItsEnd() {
  QFETCH(QString, readout);
  QFETCH(QString, heard);
  QLabel* label = Readout();
  Show(label, readout);
  // Read on demand, what the label holds, and where that is only the end
  // of the number, marked so after the sign, as it is drawn; a press would
  // announce the summary.
  const QString held = label->text();
  const QString signOf = held.startsWith('-') ? "-" : "";
  QCOMPARE(Heard(), held.size() < readout.size()
                        ? signOf + kEllipsis + held.mid(signOf.size())
                        : held);
  const QByteArray utf8 = readout.toUtf8();
  QCOMPARE(calc::SpokenNumber(std::string_view(utf8.data(), utf8.size()),
                              SeparatorOf(readout)),
           heard);
  const QString sign = readout.startsWith('-') ? "-" : "";
  QVERIFY2(label->text().startsWith(sign), "text() keeps the sign");
  QVERIFY2(readout.endsWith(label->text().mid(sign.size())),
           "text() is the readout's end");

  // Judged by the pixels alone: the readout draws exactly what a plain
  // label showing the sign, the mark and the readout's last characters
  // draws, right-aligned, in the readout's font, colours and frame.
  const QImage drawn = label->grab().toImage();
  int shown = 0;
  for (int n = 1; n <= 100 && shown == 0; ++n) {
    if (drawn == PlainLabelShowing(*label, sign + kEllipsis + readout.right(n)))
      shown = n;
  }
  QVERIFY2(shown > 5, "drawn as its sign, \u2026 and digits of its end");

  // Nothing crosses the border, and the room left of the text is too narrow
  // for the next character of the readout: as many whole characters as fit
  // are shown. The room may hold the first character's left bearing, the
  // blank that its ink keeps from where it is placed, and a pixel of
  // rounding.
  const QImage blank = PlainLabelShowing(*label, QString());
  const QColor back = label->palette().color(label->backgroundRole());
  const int middle = blank.height() / 2;
  int insideLeft = 0;
  while (insideLeft < blank.width() &&
         blank.pixelColor(insideLeft, middle) != back) {
    ++insideLeft;
  }
  const int room = FirstInkColumn(drawn, blank) - insideLeft;
  QVERIFY2(room >= 0, "drawn over the border");
  const QString visible = sign + kEllipsis + readout.right(shown);
  const QString oneMore = sign + kEllipsis + readout.right(shown + 1);
  const int nextWidth = InkWidth(*label, oneMore) - InkWidth(*label, visible);
  const double pixelRatio = label->devicePixelRatioF();
  const int bearing = static_cast<int>(std::ceil(
      std::max(0.0, QFontMetricsF(label->font()).leftBearing(visible.at(0))) *
      pixelRatio));
  QVERIFY2(room < nextWidth + bearing + 1,
           qPrintable(QStringLiteral("%1 device pixels left free beside %2, "
                                     "room for one more character")
                          .arg(room)
                          .arg(visible)));
}

void ReadoutElisionTest::everyClickAnnouncesTheReadoutOnce() {
  // Digits until the readout is summarized and three more, clear entry,
  // again, then clear: short to short, short to long, long to long and long
  // to short, each click one announcement.
  for (const char* clear : {"CancelEntry", "Cancel"}) {
    int summarized = 0;
    for (int i = 0; summarized < 3; ++i) {
      QVERIFY2(i < 200, "the readout was never summarized");
      ClickAnnouncingOnce("Number" + QString::number(i % 9 + 1));
      if (QTest::currentTestFailed()) return;
      // Read on demand, the number itself; only a press's announcement is
      // a summary.
      QCOMPARE(Heard(), Readout()->text());
      if (calc::SaidAsItsLength(window_->Engine().ReadoutText())) ++summarized;
    }
    ClickAnnouncingOnce(clear);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Heard(), QString("0."));
  }
}

QTEST_MAIN(ReadoutElisionTest)
#include "ReadoutElisionTest.moc"
