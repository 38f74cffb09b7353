// What a listener hears of a readout, judged by espeak-ng, Debian's default
// voice, reading the very text the calculator hands a screen reader, in
// each language the calculator speaks. Read as it stands, "-7" is plain
// "7" in French, Spanish, Polish and Russian, and the exponent of
// "1.5E-07" is "E zero seven" in every language; here the sign must be
// heard as espeak-ng reads the language's word for minus on its own, and
// the exponent as that word and its number. The words for minus, infinity
// and number are written out below by hand, not taken from the
// translations.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QTranslator>
#include <memory>
#include <string>

#include "window/accessibility/SpokenLanguage.h"
#include "window/accessibility/SpokenNumber.h"

namespace {

struct Language {
  const char* code;       // as espeak-ng names its voice
  const char* separator;  // as the language's locales write numbers
  const char* minus;      // the language's word for minus
  const char* infinity;   // and for infinity
  const char* number;     // and for number
};

const Language kLanguages[] = {
    {"en", ".", "minus", "infinity", "number"},
    {"de", ",", "minus", "unendlich", "Zahl"},
    {"es", ",", "menos", "infinito", "número"},
    {"fr", ",", "moins", "infini", "nombre"},
    {"it", ",", "meno", "infinito", "numero"},
    {"nl", ",", "min", "oneindig", "getal"},
    {"pl", ",", "minus", "nieskończoność", "liczba"},
    {"pt", ",", "menos", "infinito", "número"},
    {"ru", ",", "минус", "бесконечность", "число"},
};

// espeak-ng's phonemes for a text, as it would speak it in `language`.
QString RawPhonemes(const QString& language, const QString& text) {
  QProcess espeak;
  // The text on standard input: one that begins with "-" would be taken
  // for an option.
  espeak.start("espeak-ng", {"-q", "-x", "-v", language});
  if (!espeak.waitForStarted()) return QStringLiteral("(espeak-ng missing)");
  espeak.write(text.toUtf8());
  espeak.closeWriteChannel();
  espeak.waitForFinished();
  return QString::fromUtf8(espeak.readAllStandardOutput());
}

// The phonemes without what depends on the words around them: stress,
// pauses and length marks, the marks of a switch of language, and whether
// a final "s" is voiced before the next word ("menos" is "menUs#" alone and
// "menUZ" before a vowel; "moins" links with a "z").
QString Phonemes(const QString& language, const QString& text) {
  QString phonemes = RawPhonemes(language, text);
  phonemes.remove(QRegularExpression(R"(\([a-z-]+\)|[\s'_,!|:%=])"));
  phonemes.replace(QRegularExpression("s#|z2|Z|z"), "s");
  return phonemes;
}

}  // namespace

class SpokenNumberByEspeakTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void signsAreHeardAsWords_data();
  void signsAreHeardAsWords();
  void cleanup();

 private:
  std::unique_ptr<QTranslator> translator_;
};

void SpokenNumberByEspeakTest::initTestCase() {
  QProcess espeak;
  espeak.start("espeak-ng", {"--version"});
  QVERIFY2(espeak.waitForFinished() && espeak.exitCode() == 0,
           "espeak-ng is not installed (scripts/deps/test.txt)");
}

// What a listener must hear of each readout.
enum class Heard {
  MinusThenTheNumber,  // the word for minus, then what "7" alone is
  MinusFirst,          // begins with the word for minus
  ExponentSigned,      // the word for minus before the exponent's number
  ExponentUnsigned,    // the exponent's number, and no word for minus
  Infinity,            // the word for infinity
  NotANumber,          // the word for number
};

void SpokenNumberByEspeakTest::signsAreHeardAsWords_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("readout");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<int>("heard");
  QTest::addColumn<int>("minusWords");  // how often the word for minus
  // Heard last, as espeak-ng reads it alone; left out where the words
  // before it change how it is read ("0,5" is "five tenths" in Russian).
  QTest::addColumn<QString>("number");
  for (const Language& language : kLanguages) {
    const QString separator = QString::fromUtf8(language.separator);
    auto row = [&](const char* name, QString readout, Heard heard, int minus,
                   const QString& number) {
      readout.replace('.', separator);
      QTest::addRow("%s, %s: %s", language.code, name, qPrintable(readout))
          << language.code << readout << separator << static_cast<int>(heard)
          << minus << number;
    };
    row("negative", "-7.", Heard::MinusThenTheNumber, 1, "7");
    row("negative result", "-7", Heard::MinusThenTheNumber, 1, "7");
    row("negative fraction", "-0.5", Heard::MinusFirst, 1, "");
    row("negative begun", "-", Heard::MinusFirst, 1, "");
    row("long negative", "-123456789012345678901234.", Heard::MinusFirst, 1,
        "4");
    row("both signs minus", "-1.42857142857143E-07", Heard::ExponentSigned, 2,
        "7");
    row("minus exponent", "1.42857142857143E-07", Heard::ExponentSigned, 1,
        "7");
    row("plus exponent", "1E+15", Heard::ExponentUnsigned, 0, "15");
    row("negative, plus exponent", "-1.79769313486232E+308",
        Heard::ExponentUnsigned, 1, "");
    row("infinity", "Infinity", Heard::Infinity, 0, "");
    row("negative infinity", "-Infinity", Heard::Infinity, 1, "");
    row("not a number", "Not a number", Heard::NotANumber, 0, "");
  }
  // A comma where the calculator speaks English.
  QTest::addRow("en, negative fraction with a comma: -0,5")
      << "en"
      << "-0,5"
      << "," << static_cast<int>(Heard::MinusFirst) << 1 << "5";
}

void SpokenNumberByEspeakTest::signsAreHeardAsWords() {
  QFETCH(QString, language);
  QFETCH(QString, readout);
  QFETCH(QString, separator);
  QFETCH(int, heard);
  QFETCH(int, minusWords);
  QFETCH(QString, number);
  const Language* words = nullptr;
  for (const Language& each : kLanguages) {
    if (language == each.code) words = &each;
  }
  QVERIFY(words != nullptr);
  if (language != "en") {
    translator_ = std::make_unique<QTranslator>();
    QVERIFY(calc::LoadSpokenLanguage(*translator_, {language}));
    QVERIFY(QCoreApplication::installTranslator(translator_.get()));
  }
  const QString said =
      calc::SpokenNumber(readout.toStdString(), separator.toStdString());
  const QString raw = RawPhonemes(language, said);
  const QString phonemes = Phonemes(language, said);
  const QString minus = Phonemes(language, QString::fromUtf8(words->minus));
  const QString context = QStringLiteral(
                              "\"%1\" is said as \"%2\", which "
                              "espeak-ng reads as %3; its word for "
                              "minus is %4")
                              .arg(readout, said, raw.trimmed(), minus);
  QVERIFY2(!minus.isEmpty(), qPrintable(context));
  // Every calculator word in the language: espeak-ng switches to its
  // English voice for an English word in another language.
  if (language != "en") {
    QVERIFY2(!raw.contains("(en)"), qPrintable(context));
  }
  QVERIFY2(phonemes.count(minus) == minusWords, qPrintable(context));
  if (minusWords > 0 && readout.startsWith('-')) {
    QVERIFY2(phonemes.startsWith(minus), qPrintable(context));
  }
  if (!number.isEmpty()) {
    QVERIFY2(phonemes.endsWith(Phonemes(language, number)),
             qPrintable(context));
  }
  switch (static_cast<Heard>(heard)) {
    case Heard::MinusThenTheNumber:
      QVERIFY2(phonemes != Phonemes(language, number), qPrintable(context));
      QCOMPARE(phonemes, minus + Phonemes(language, number));
      break;
    case Heard::ExponentSigned:
      // The exponent is the word for minus and its number, as espeak-ng
      // reads the two on their own.
      QVERIFY2(phonemes.endsWith(Phonemes(
                   language, QString::fromUtf8(words->minus) + " " + number)),
               qPrintable(context));
      break;
    case Heard::Infinity:
      QVERIFY2(phonemes.contains(
                   Phonemes(language, QString::fromUtf8(words->infinity))),
               qPrintable(context));
      break;
    case Heard::NotANumber:
      QVERIFY2(phonemes.contains(
                   Phonemes(language, QString::fromUtf8(words->number))),
               qPrintable(context));
      break;
    case Heard::MinusFirst:
    case Heard::ExponentUnsigned:
      break;
  }
}

void SpokenNumberByEspeakTest::cleanup() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
  translator_.reset();
}

QTEST_MAIN(SpokenNumberByEspeakTest)
#include "SpokenNumberByEspeakTest.moc"
