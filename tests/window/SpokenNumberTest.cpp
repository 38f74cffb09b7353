// How a readout is said to a screen reader user, as the user hears it: a
// number as the number it is, without a separator that only ends a typed
// one; every sign, the exponent of a result and the readout's words in the
// user's language; and a typed number too long to be read as a number (it
// would run into sextillions) as its length and its last digits. Every
// expected text is written out by hand, in English and in the German and
// French that the translations give, for separators of one to three bytes.
#include <QString>
#include <QTest>
#include <QTranslator>
#include <memory>
#include <string>

#include "window/accessibility/SpokenLanguage.h"
#include "window/accessibility/SpokenNumber.h"

namespace {

// "123456789123…", n digits.
QString Digits(int n) {
  QString digits;
  for (int i = 0; i < n; ++i) digits += QChar('1' + i % 9);
  return digits;
}

// How SpokenNumber says a readout: as it is written, in other words, or as
// its length and last digits.
enum class Said { AsWritten, InWords, AsItsLength };

}  // namespace

Q_DECLARE_METATYPE(Said)

class SpokenNumberTest : public QObject {
  Q_OBJECT

 private slots:
  void readoutIsSaidAsAListenerNeedsIt_data();
  void readoutIsSaidAsAListenerNeedsIt();
  void cleanup();

 private:
  std::unique_ptr<QTranslator> translator_;
};

void SpokenNumberTest::readoutIsSaidAsAListenerNeedsIt_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("readout");
  QTest::addColumn<QString>("said");
  QTest::addColumn<Said>("how");
  const QString digits24 = "123456789012345678901234";
  // Each English row once for each separator, put in place of ".".
  for (const QString separator : {".", ",", "\u066B", "\u2396"}) {
    auto row = [&](const char* name, const QString& readout,
                   const QString& said, Said how) {
      QTest::addRow("en, %s, separator %s", name, qPrintable(separator))
          << "en" << separator << QString(readout).replace('.', separator)
          << QString(said).replace('.', separator) << how;
    };
    row("typed whole number", "12.", "12", Said::AsWritten);
    row("zero", "0.", "0", Said::AsWritten);
    row("typed with decimals", "3.25", "3.25", Said::AsWritten);
    row("result", "8", "8", Said::AsWritten);
    row("fifteen digits, read as a number", "123456789012345.",
        "123456789012345", Said::AsWritten);
    row("leading zeros are no significant digits", "0.0000000000000000000001",
        "0.0000000000000000000001", Said::AsWritten);
    row("typed negative", "-5.", "minus 5", Said::InWords);
    row("negative begun, no digit yet", "-", "minus", Said::InWords);
    row("negative zero begun", "-0.", "minus 0", Said::InWords);
    row("negative fraction", "-0.5", "minus 0.5", Said::InWords);
    row("negative result, fifteen digits", "-123456789012345",
        "minus 123456789012345", Said::InWords);
    row("negative result in E notation", "-1.42857142857143E-07",
        "minus 1.42857142857143 times ten to the minus 7", Said::InWords);
    row("largest result", "1.79769313486232E+308",
        "1.79769313486232 times ten to the 308", Said::InWords);
    row("smallest negative result", "-2.2250738585072E-308",
        "minus 2.2250738585072 times ten to the minus 308", Said::InWords);
    row("whole mantissa, plus exponent", "1E+15", "1 times ten to the 15",
        Said::InWords);
    row("whole mantissa, minus exponent", "5E-05", "5 times ten to the minus 5",
        Said::InWords);
    row("sixteen digits", "1234567890123456.", "16 digits, ending 1 2 3 4 5 6",
        Said::AsItsLength);
    row("negative, 24 digits", "-" + digits24 + ".",
        "minus 24 digits, ending 9 0 1 2 3 4", Said::AsItsLength);
    row("separator among the last digits", "1234567890123456.78",
        "18 digits, ending 3 4 5 6 point 7 8", Said::AsItsLength);
    row("separator right before the last digits", "1234567890123456.789012",
        "22 digits, ending 7 8 9 0 1 2", Said::AsItsLength);
    row("negative, separator among the last digits", "-" + Digits(40) + ".5",
        "minus 41 digits, ending 9 1 2 3 4 point 5", Said::AsItsLength);
    row("300 typed digits", Digits(300) + ".", "300 digits, ending 7 8 9 1 2 3",
        Said::AsItsLength);
    row("far past the label's tail", Digits(100000) + ".",
        "100000 digits, ending 5 6 7 8 9 1", Said::AsItsLength);
    row("negative, far past the label's tail", "-" + Digits(100000) + ".",
        "minus 100000 digits, ending 5 6 7 8 9 1", Said::AsItsLength);
    row("long fraction", "0." + Digits(30), "31 digits, ending 7 8 9 1 2 3",
        Said::AsItsLength);
  }
  QTest::newRow("en, Infinity") << "en"
                                << "."
                                << "Infinity"
                                << "Infinity" << Said::InWords;
  QTest::newRow("en, -Infinity") << "en"
                                 << "."
                                 << "-Infinity"
                                 << "minus Infinity" << Said::InWords;
  QTest::newRow("en, Not a number") << "en"
                                    << "."
                                    << "Not a number"
                                    << "Not a number" << Said::InWords;

  // In German and in French, with the comma those locales write.
  struct Translated {
    const char* language;
    const char* readout;
    const char* said;
    Said how;
  };
  const Translated translated[] = {
      {"de", "12,", "12", Said::AsWritten},
      {"de", "3,5", "3,5", Said::AsWritten},
      {"de", "-7,", "minus 7", Said::InWords},
      {"de", "-", "minus", Said::InWords},
      {"de", "-0,5", "minus 0,5", Said::InWords},
      {"de", "-1,42857142857143E-07",
       "minus 1,42857142857143 mal zehn hoch minus 7", Said::InWords},
      {"de", "1E+15", "1 mal zehn hoch 15", Said::InWords},
      {"de", "Infinity", "unendlich", Said::InWords},
      {"de", "-Infinity", "minus unendlich", Said::InWords},
      {"de", "Not a number", "keine Zahl", Said::InWords},
      {"de", "-123456789012345678901234,",
       "minus 24 Stellen, endet auf 9 0 1 2 3 4", Said::AsItsLength},
      {"de", "1234567890123456,78", "18 Stellen, endet auf 3 4 5 6 Komma 7 8",
       Said::AsItsLength},
      {"fr", "-7,", "moins 7", Said::InWords},
      {"fr", "-1,42857142857143E-07",
       "moins 1,42857142857143 fois dix puissance moins 7", Said::InWords},
      {"fr", "1E+15", "1 fois dix puissance 15", Said::InWords},
      {"fr", "-Infinity", "moins l'infini", Said::InWords},
      {"fr", "-123456789012345678901234,",
       "moins 24 chiffres, se terminant par 9 0 1 2 3 4", Said::AsItsLength},
  };
  for (const Translated& row : translated) {
    QTest::addRow("%s, %s", row.language, row.readout)
        << row.language << "," << QString::fromUtf8(row.readout)
        << QString::fromUtf8(row.said) << row.how;
  }
}

void SpokenNumberTest::readoutIsSaidAsAListenerNeedsIt() {
  QFETCH(QString, language);
  QFETCH(QString, separator);
  QFETCH(QString, readout);
  QFETCH(QString, said);
  QFETCH(Said, how);
  if (language != "en") {
    translator_ = std::make_unique<QTranslator>();
    QVERIFY(calc::LoadSpokenLanguage(*translator_, {language}));
    QVERIFY(QCoreApplication::installTranslator(translator_.get()));
  }
  const std::string text = readout.toStdString();
  const std::string separatorText = separator.toStdString();
  QCOMPARE(calc::SpokenNumber(text, separatorText), said);
  QCOMPARE(calc::SaidAsItsLength(text), how == Said::AsItsLength);
}

void SpokenNumberTest::cleanup() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
  translator_.reset();
}

QTEST_MAIN(SpokenNumberTest)
#include "SpokenNumberTest.moc"
