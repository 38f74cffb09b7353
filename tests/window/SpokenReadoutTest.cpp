// How a readout is said to a screen reader user: numbers as numbers, a
// separator that only ends a typed number left out, and a typed number too
// long to be read as a number (it would run into sextillions) said as its
// length and its last digits, for each separator, with its sign.
#include <QString>
#include <QTest>
#include <string>

#include "window/accessibility/SpokenNumber.h"

class SpokenReadoutTest : public QObject {
  Q_OBJECT

 private slots:
  void readoutIsSaidAsAListenerNeedsIt_data();
  void readoutIsSaidAsAListenerNeedsIt();
};

void SpokenReadoutTest::readoutIsSaidAsAListenerNeedsIt_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("readout");
  QTest::addColumn<QString>("said");
  const QString digits24 = "123456789012345678901234";
  for (const QString separator : {".", ",", "\u066B"}) {
    auto row = [&](const char* name, const QString& readout,
                   const QString& said) {
      QTest::addRow("%s, separator %s", name, qPrintable(separator))
          << separator << QString(readout).replace('.', separator)
          << QString(said).replace('.', separator);
    };
    row("typed whole number", "12.", "12");
    row("zero", "0.", "0");
    row("typed negative", "-5.", "-5");
    row("typed with decimals", "3.25", "3.25");
    row("result", "8", "8");
    row("result in E notation", "-1.42857142857143E-07",
        "-1.42857142857143E-07");
    row("largest result", "1.79769313486232E+308", "1.79769313486232E+308");
    row("fifteen digits, read as a number", "123456789012345.",
        "123456789012345");
    row("leading zeros are no significant digits", "0.0000000000000000000001",
        "0.0000000000000000000001");
    row("sixteen digits", "1234567890123456.", "16 digits, ending 1 2 3 4 5 6");
    row("negative, 24 digits", "-" + digits24 + ".",
        "minus 24 digits, ending 9 0 1 2 3 4");
    row("separator among the last digits", "1234567890123456.78",
        "18 digits, ending 3 4 5 6 point 7 8");
    row("separator right before the last digits", "1234567890123456.789012",
        "22 digits, ending 7 8 9 0 1 2");
  }
  for (const char* word : {"Infinity", "-Infinity", "Not a number"}) {
    QTest::addRow("%s", word) << "." << word << word;
  }
}

void SpokenReadoutTest::readoutIsSaidAsAListenerNeedsIt() {
  QFETCH(QString, separator);
  QFETCH(QString, readout);
  QFETCH(QString, said);
  const std::string text = readout.toStdString();
  const std::string separatorText = separator.toStdString();
  QCOMPARE(calc::SpokenNumber(text, separatorText), said);
}

QTEST_MAIN(SpokenReadoutTest)
#include "SpokenReadoutTest.moc"
