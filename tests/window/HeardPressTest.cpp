// What a listener hears after each kind of press, from the press as the
// window reports it: the readout before and after, the button, and whether
// a "-" began a number or the notice refused the press. The words are those
// a user is promised; the numbers are the readouts as the engine writes
// them.
#include <QString>
#include <QTest>
#include <string>

#include "window/accessibility/HeardPress.h"

using calc::ControlKind;

Q_DECLARE_METATYPE(ControlKind)

class HeardPressTest : public QObject {
  Q_OBJECT

 private slots:
  void eachPressIsHeardAsWhatItDid_data();
  void eachPressIsHeardAsWhatItDid();
};

void HeardPressTest::eachPressIsHeardAsWhatItDid_data() {
  QTest::addColumn<ControlKind>("kind");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("before");  // the readout before the press
  QTest::addColumn<QString>("after");   // and after it
  QTest::addColumn<QString>("separator");
  QTest::addColumn<bool>("begun");    // a "-" began a negative number
  QTest::addColumn<bool>("refused");  // the notice refused the press
  QTest::addColumn<QString>("heard");
  const auto row = [](const char* name, ControlKind kind, const char* caption,
                      const QString& before, const QString& after,
                      const QString& heard, bool begun = false,
                      bool refused = false, const QString& separator = ".") {
    QTest::newRow(name) << kind << QString(caption) << before << after
                        << separator << begun << refused << heard;
  };
  const QString long17 = "12345678901234567.";
  const ControlKind digit = ControlKind::Number;
  const ControlKind op = ControlKind::Operator;
  row("first digit", digit, "5", "0.", "5.", "5");
  row("another digit", digit, "2", "1.", "12.", "12");
  row("zero on zero", digit, "0", "0.", "0.", "0");
  row("digit after the separator", digit, "5", "12.", "12.5", "12.5");
  row("digit past what is read whole", digit, "7", "1234567890123456.", long17,
      "17 digits, ending 2 3 4 5 6 7");
  row("separator", ControlKind::Decimal, ".", "12.", "12.", "12 point");
  row("separator again, inside the number", ControlKind::Decimal, ".", "12.5",
      "12.5", "12.5");
  row("separator, comma", ControlKind::Decimal, ",", "3,", "3,", "3 point",
      false, false, ",");
  row("separator of two bytes", ControlKind::Decimal, "\u066B", "3\u066B",
      "3\u066B", "3 point", false, false, "\u066B");
  row("operator that waits", op, "+", "5.", "5.", "plus");
  row("operator that evaluates", op, "X", "3.", "8", "8, times");
  row("operator that evaluates to the same readout", op, "/", "8", "8",
      "divided by");
  row("minus that subtracts", op, "-", "5.", "5.", "minus");
  row("minus that begins a negative number", op, "-", "5.", "-", "minus", true);
  row("minus before any number", op, "-", "0.", "-0.", "minus", true);
  row("equals", op, "=", "3.", "8", "equals 8");
  row("equals again, the same result", op, "=", "8", "8", "equals 8");
  row("equals again, a new result", op, "=", "8", "11", "equals 11");
  row("equals with a comma", op, "=", "2,", "0,5", "equals 0,5", false, false,
      ",");
  row("percent", ControlKind::Percent, "%", "5.", "0.05", "percent, 0.05");
  row("clear", ControlKind::Cancel, "C", "12.5", "0.", "0");
  row("clear entry", ControlKind::CancelEntry, "CE", "3.", "0.", "0");
  row("clear after a long number", ControlKind::Cancel, "C", long17, "0.", "0");
  // A refused division gave no result: the readout it leaves, alone.
  row("equals refused", op, "=", "0.", "7.", "7", false, true);
  row("divided by refused", op, "/", "0.", "7.", "7", false, true);
  row("percent refused", ControlKind::Percent, "%", "0.", "7.", "7", false,
      true);
}

void HeardPressTest::eachPressIsHeardAsWhatItDid() {
  QFETCH(ControlKind, kind);
  QFETCH(QString, caption);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(QString, separator);
  QFETCH(bool, begun);
  QFETCH(bool, refused);
  QFETCH(QString, heard);
  const std::string captionText = caption.toStdString();
  const std::string readout = after.toStdString();
  const std::string separatorText = separator.toStdString();
  QCOMPARE(calc::AnnouncementOf({kind, captionText, before, readout,
                                 separatorText, begun, refused}),
           heard);
}

QTEST_MAIN(HeardPressTest)
#include "HeardPressTest.moc"
