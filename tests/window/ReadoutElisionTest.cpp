// A readout too long to be drawn whole: it is drawn as its sign, "…" and
// the whole characters of its end that fit, and a screen reader hears its
// length and last digits in its place, announced once per click. A readout that
// fits is drawn and heard as itself, pixel for pixel as a plain label draws it.
// Run at every scale in CMakeLists.txt.
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ShowReadout.h"
#include "SwitchAccessibilityOn.h"
#include "window/Calculator.h"
#include "window/accessibility/SpokenReadout.h"
#include "window/readout/ReadoutFit.h"
#include "window/readout/ReadoutTail.h"

namespace {

using calc::test::Digits;
using calc::test::SeparatorOf;
using calc::test::Show;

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

// A plain label that looks like the readout and shows `text`.
QImage PlainLabelShowing(const QLabel& readout, const QString& text) {
  QLabel plain;
  plain.setFrameStyle(readout.frameStyle());
  plain.setLineWidth(readout.lineWidth());
  plain.setFont(readout.font());
  plain.setPalette(readout.palette());
  plain.setAutoFillBackground(true);
  plain.setAlignment(readout.alignment());
  plain.setTextFormat(Qt::PlainText);
  plain.setText(text);
  plain.resize(readout.size());
  return plain.grab().toImage();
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
    window_ = std::make_unique<calc::Calculator>(calc::NumberLocale("."));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    watched = Readout();
    heardOnEvent = &heard_;
  }
  void cleanup() {
    heardOnEvent = nullptr;
    watched = nullptr;
    window_.reset();
  }

  void summaryOfALongReadout_data();
  void summaryOfALongReadout();
  void fittingReadoutIsDrawnAndHeardAsItself_data();
  void fittingReadoutIsDrawnAndHeardAsItself();
  void longReadoutShowsWholeCharactersOfItsEnd_data();
  void longReadoutShowsWholeCharactersOfItsEnd();
  void everyClickAnnouncesTheReadoutOnce();

 private:
  QLabel* Readout() const { return window_->findChild<QLabel*>("Readout"); }
  QString Heard() const {
    return QAccessible::queryAccessibleInterface(Readout())->text(
        QAccessible::Name);
  }
  // Clicks `name` and checks that the readout announced exactly one new,
  // non-empty name, the one it now has.
  void ClickAnnouncingOnce(const QString& name) {
    heard_.clear();
    window_->findChild<QPushButton*>(name)->click();
    const QString now = Heard();
    QVERIFY2(!now.isEmpty(), qPrintable(name));
    if (!eventsSent_) return;
    QVERIFY2(heard_.size() == 1,
             qPrintable(name + " raised " + QString::number(heard_.size()) +
                        " name changes, now " + now));
    QCOMPARE(heard_.front(), now);
  }

  std::unique_ptr<calc::Calculator> window_;
  std::vector<QString> heard_;
  bool eventsSent_ = false;
};

void ReadoutElisionTest::summaryOfALongReadout_data() {
  QTest::addColumn<QString>("readout");
  QTest::addColumn<QString>("summary");
  QTest::newRow("typed digits") << Digits(300) + "."
                                << "300 digits, ending 7 8 9 1 2 3";
  QTest::newRow("past the label's tail") << Digits(100000) + "."
                                         << "100000 digits, ending 5 6 7 8 9 1";
  QTest::newRow("negative") << "-" + Digits(300) + "."
                            << "minus 300 digits, ending 7 8 9 1 2 3";
  QTest::newRow("separator among the last digits")
      << Digits(40) + ",56"
      << "42 digits, ending 1 2 3 4 point 5 6";
  QTest::newRow("separator of three bytes")
      << Digits(40) + "\u2396" + "5"
      << "41 digits, ending 9 1 2 3 4 point 5";
  QTest::newRow("a short number is said as itself") << "12.5"
                                                    << "12.5";
  QTest::newRow("one digit") << "-7."
                             << "-7";
}

void ReadoutElisionTest::summaryOfALongReadout() {
  QFETCH(QString, readout);
  QFETCH(QString, summary);
  const QByteArray utf8 = readout.toUtf8();
  QCOMPARE(calc::SpokenNumber(std::string_view(utf8.data(), utf8.size()),
                              SeparatorOf(readout)),
           summary);
}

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

  const QString visible = calc::FitReadout(*label, label->text()).text;
  QVERIFY2(visible.startsWith(sign + kEllipsis), qPrintable(visible));
  const QString end = visible.mid(sign.size() + 1);
  QVERIFY2(end.size() > 5, "most of the label holds digits");
  QVERIFY2(readout.endsWith(end), qPrintable(visible));
  // As many characters as fit in the label's own font are shown.
  const int width = calc::ReadoutTextRect(*label).width();
  const QString oneMore = sign + kEllipsis + readout.right(end.size() + 1);
  QVERIFY2(label->fontMetrics().horizontalAdvance(oneMore) > width,
           "as many characters as fit are shown");

  // Drawn as a label showing just that draws it: the sign, the mark and
  // whole characters, right-aligned, in the readout's font, colours and
  // frame.
  QCOMPARE(label->grab().toImage(), PlainLabelShowing(*label, visible));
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
