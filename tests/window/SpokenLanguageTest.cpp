// What a screen reader hears follows the user's language, and nothing that
// the window shows does. Judged against the committed .ts files, read here
// with an XML reader of their own, and against the English words written
// out below: every word the calculator speaks has a finished translation in
// every language, the compiled translations in the program say the same,
// and the window built after a language is chosen names its buttons in it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <memory>
#include <utility>
#include <vector>

#include "ControlTableRows.h"
#include "window/Calculator.h"
#include "window/accessibility/SpokenLanguage.h"

namespace {

// The English words, by translation context, that the calculator speaks.
// The buttons' names come from ControlTableRows.h.
const char* const kNamesContext = "calc::ControlNames";
const char* const kLogoDescription = "Moravint logo";
const char* const kSpokenContext = "calc::Spoken";
const char* const kSpokenWords[] = {"%1 point",
                                    "plus",
                                    "minus",
                                    "times",
                                    "divided by",
                                    "%1, %2",
                                    "equals %1",
                                    "percent, %1",
                                    "minus %1",
                                    "point",
                                    "%1 times ten to the %2",
                                    "Infinity",
                                    "Not a number"};
const char* const kDigitCount = "%n digits, ending %1";
const char* const kNoticeContext = "calc::Notice";
const char* const kNoticeMessage = "Can't divide by zero";

// The translated languages, and how many plural forms each one's grammar
// has (one and other; Polish and Russian also a form for 2 to 4).
struct Language {
  const char* code;
  int pluralForms;
};
const Language kLanguages[] = {{"de", 2}, {"es", 2}, {"fr", 2}, {"it", 2},
                               {"nl", 2}, {"pl", 3}, {"pt", 2}, {"ru", 3}};

struct TsMessage {
  QString context;
  QString source;
  QString type;  // "" when finished; "unfinished", "vanished", "obsolete"
  bool numerus = false;
  QString translation;
  QStringList forms;
};

QString Key(const QString& context, const QString& source) {
  return context + QLatin1Char('\x04') + source;
}

// One .ts file as lupdate writes it and a translator edits it.
struct TsFile {
  QString language;
  QHash<QString, TsMessage> messages;
  QString error;

  const TsMessage* Find(const char* context, const char* source) const {
    auto found = messages.find(
        Key(QString::fromUtf8(context), QString::fromUtf8(source)));
    return found == messages.end() ? nullptr : &*found;
  }
};

TsFile ReadTsFile(const QString& path) {
  TsFile ts;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ts.error = file.fileName() + QStringLiteral(": ") + file.errorString();
    return ts;
  }
  QXmlStreamReader xml(&file);
  QString context;
  TsMessage message;
  while (!xml.atEnd()) {
    xml.readNext();
    const auto name = xml.name();
    if (xml.isStartElement()) {
      if (name == u"TS") {
        ts.language =
            xml.attributes().value(QLatin1String("language")).toString();
      } else if (name == u"name") {
        context = xml.readElementText();
      } else if (name == u"message") {
        message = TsMessage{};
        message.context = context;
        message.numerus =
            xml.attributes().value(QLatin1String("numerus")) == u"yes";
      } else if (name == u"source") {
        message.source = xml.readElementText();
      } else if (name == u"translation") {
        message.type = xml.attributes().value(QLatin1String("type")).toString();
        if (!message.numerus) message.translation = xml.readElementText();
      } else if (name == u"numerusform") {
        message.forms.append(xml.readElementText());
      }
    } else if (xml.isEndElement() && name == u"message") {
      ts.messages.insert(Key(message.context, message.source), message);
    }
  }
  if (xml.hasError())
    ts.error = file.fileName() + QStringLiteral(": ") + xml.errorString();
  return ts;
}

TsFile ReadTs(const QString& code) {
  return ReadTsFile(QStringLiteral(MORAVINT_TRANSLATIONS_DIR "/calculator_") +
                    code + QStringLiteral(".ts"));
}

// The placeholders a text takes, which a translation must keep.
QSet<QString> Placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%(\\d|n)"));
  QSet<QString> found;
  for (const auto& match : placeholder.globalMatch(text)) {
    found.insert(match.captured());
  }
  return found;
}

QList<const calc::test::ControlRow*> Buttons() {
  QList<const calc::test::ControlRow*> buttons;
  for (const auto& row : calc::test::kControlRows) {
    if (QByteArray(row.kind) == "push button") buttons.append(&row);
  }
  return buttons;
}

// The translation a .ts file gives the English words, or the words
// themselves where the language is English.
QString Expected(const TsFile* ts, const char* context, const char* english) {
  if (ts == nullptr) return QString::fromUtf8(english);
  const TsMessage* message = ts->Find(context, english);
  return message ? message->translation : QStringLiteral("<missing>");
}

}  // namespace

class SpokenLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWordHasAFinishedTranslation_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("pluralForms");
    for (const Language& language : kLanguages) {
      QTest::newRow(language.code)
          << QString::fromLatin1(language.code) << language.pluralForms;
    }
  }

  void everyWordHasAFinishedTranslation() {
    QFETCH(QString, code);
    QFETCH(int, pluralForms);
    const TsFile ts = ReadTs(code);
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QCOMPARE(ts.language, code);

    // Whatever lupdate has brought in, a new word included, is translated.
    for (const TsMessage& message : ts.messages) {
      QVERIFY2(
          message.type.isEmpty(),
          qPrintable(message.source + QStringLiteral(" is ") + message.type));
    }

    std::vector<std::pair<const char*, const char*>> words;
    for (const auto* button : Buttons()) {
      words.emplace_back(kNamesContext, button->accessibleName);
    }
    words.emplace_back(kNamesContext, kLogoDescription);
    for (const char* word : kSpokenWords)
      words.emplace_back(kSpokenContext, word);
    words.emplace_back(kNoticeContext, kNoticeMessage);
    for (const auto& [context, english] : words) {
      const TsMessage* message = ts.Find(context, english);
      QVERIFY2(message != nullptr, english);
      QVERIFY2(!message->numerus, english);
      QVERIFY2(!message->translation.trimmed().isEmpty(), english);
      QVERIFY2(Placeholders(message->translation) ==
                   Placeholders(QString::fromUtf8(english)),
               qPrintable(message->translation));
    }

    const TsMessage* count = ts.Find(kSpokenContext, kDigitCount);
    QVERIFY2(count != nullptr, kDigitCount);
    QVERIFY(count->numerus);
    QCOMPARE(count->forms.size(), pluralForms);
    for (const QString& form : count->forms) {
      QVERIFY2(
          Placeholders(form) == Placeholders(QString::fromUtf8(kDigitCount)),
          qPrintable(form));
    }
  }

  // lupdate, run over the window's sources as "update_translations" runs
  // it, finds nothing new: every word the code marks for translation is
  // translated in every language, as a plural where the code counts, and
  // where the code marks a context, the .ts files keep none of its words
  // that the code no longer has.
  void sourcesAskForNothingUntranslated() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString found = scratch.filePath(QStringLiteral("found.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(MORAVINT_LUPDATE),
                  {QStringLiteral(MORAVINT_WINDOW_SOURCES_DIR),
                   QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-ts"), found});
    QVERIFY2(lupdate.waitForFinished(60000), MORAVINT_LUPDATE);
    const QByteArray output = lupdate.readAll();
    QVERIFY2(
        lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
        output.constData());
    const TsFile sources = ReadTsFile(found);
    QVERIFY2(sources.error.isEmpty(), qPrintable(sources.error));
    QVERIFY2(!sources.messages.isEmpty(), output.constData());
    QSet<QString> markedContexts;
    for (const TsMessage& marked : sources.messages) {
      markedContexts.insert(marked.context);
    }

    for (const Language& language : kLanguages) {
      const TsFile ts = ReadTs(QString::fromLatin1(language.code));
      QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
      for (const TsMessage& marked : sources.messages) {
        const auto translated =
            ts.messages.find(Key(marked.context, marked.source));
        const QString where = QString::fromLatin1(language.code) +
                              QStringLiteral(": ") + marked.context +
                              QStringLiteral(" \"") + marked.source +
                              QStringLiteral("\"");
        QVERIFY2(translated != ts.messages.end(),
                 qPrintable(where + QStringLiteral(" is not translated")));
        QVERIFY2(translated->type.isEmpty(), qPrintable(where));
        QVERIFY2(translated->numerus == marked.numerus, qPrintable(where));
      }
      for (const TsMessage& kept : ts.messages) {
        if (!markedContexts.contains(kept.context)) continue;
        QVERIFY2(sources.messages.contains(Key(kept.context, kept.source)),
                 qPrintable(QString::fromLatin1(language.code) +
                            QStringLiteral(": no source says \"") +
                            kept.source + QStringLiteral("\"")));
      }
    }
  }

  // The .qm files built into the program say what the .ts files say: none
  // is left out of the build, and each loads from the program's resources.
  void compiledTranslationsSayWhatTheTsFilesSay_data() {
    everyWordHasAFinishedTranslation_data();
  }

  void compiledTranslationsSayWhatTheTsFilesSay() {
    QFETCH(QString, code);
    const TsFile ts = ReadTs(code);
    QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    QTranslator translator;
    QVERIFY(calc::LoadSpokenLanguage(translator, {code}));
    for (const TsMessage& message : ts.messages) {
      if (message.numerus) continue;
      QCOMPARE(translator.translate(message.context.toUtf8().constData(),
                                    message.source.toUtf8().constData()),
               message.translation);
    }
  }

  // The digit count of a long number is said with the plural that the
  // language uses for that count: Polish and Russian have three.
  void digitCountTakesThePluralOfTheNumber_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("form");
    // Polish: 1 alone is singular; 2-4, 22-24 ... take the second form;
    // 5-21, 25-31 ... the third.
    QTest::newRow("pl 1") << "pl" << 1 << 0;
    QTest::newRow("pl 2") << "pl" << 2 << 1;
    QTest::newRow("pl 5") << "pl" << 5 << 2;
    QTest::newRow("pl 21") << "pl" << 21 << 2;
    QTest::newRow("pl 22") << "pl" << 22 << 1;
    QTest::newRow("pl 25") << "pl" << 25 << 2;
    // Russian: 1, 21, 31 ... are singular; 2-4, 22-24 ... the second form;
    // 5-20, 25-30 ... the third.
    QTest::newRow("ru 1") << "ru" << 1 << 0;
    QTest::newRow("ru 2") << "ru" << 2 << 1;
    QTest::newRow("ru 5") << "ru" << 5 << 2;
    QTest::newRow("ru 21") << "ru" << 21 << 0;
    QTest::newRow("ru 22") << "ru" << 22 << 1;
    QTest::newRow("ru 25") << "ru" << 25 << 2;
    QTest::newRow("de 1") << "de" << 1 << 0;
    QTest::newRow("de 24") << "de" << 24 << 1;
  }

  void digitCountTakesThePluralOfTheNumber() {
    QFETCH(QString, code);
    QFETCH(int, digits);
    QFETCH(int, form);
    const TsFile ts = ReadTs(code);
    const TsMessage* count = ts.Find(kSpokenContext, kDigitCount);
    QVERIFY2(count != nullptr && count->forms.size() > form, kDigitCount);
    QTranslator translator;
    QVERIFY(calc::LoadSpokenLanguage(translator, {code}));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString heard = QCoreApplication::translate(
                              kSpokenContext, kDigitCount, nullptr, digits)
                              .arg(QStringLiteral("9 0 1"));
    QCoreApplication::removeTranslator(&translator);
    QString expected = count->forms[form];
    expected.replace(QStringLiteral("%n"), QString::number(digits));
    QCOMPARE(heard, expected.arg(QStringLiteral("9 0 1")));
  }

  // The window built once the user's language is chosen: the buttons' names
  // and the logo's description in that language, the captions and the title
  // as ever.
  void windowSpeaksTheUserLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");  // of the .ts file; "" for English
    QTest::newRow("de_DE") << "de_DE"
                           << "de";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "fr";
    QTest::newRow("es_ES") << "es_ES"
                           << "es";
    QTest::newRow("it_IT") << "it_IT"
                           << "it";
    QTest::newRow("pt_PT") << "pt_PT"
                           << "pt";
    QTest::newRow("pt_BR") << "pt_BR"
                           << "pt";
    QTest::newRow("nl_NL") << "nl_NL"
                           << "nl";
    QTest::newRow("pl_PL") << "pl_PL"
                           << "pl";
    QTest::newRow("ru_RU") << "ru_RU"
                           << "ru";
    QTest::newRow("en_US") << "en_US"
                           << "";
    QTest::newRow("ja_JP, not translated") << "ja_JP"
                                           << "";
  }

  void windowSpeaksTheUserLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QTranslator translator;
    const bool loaded =
        calc::LoadSpokenLanguage(translator, QLocale(locale).uiLanguages());
    QCOMPARE(loaded, !code.isEmpty());
    if (loaded) QVERIFY(QCoreApplication::installTranslator(&translator));
    CheckWindowSpeaks(code);
    QCoreApplication::removeTranslator(&translator);
  }

  // Languages in the order the user prefers them: the first that is
  // translated or English wins, and English is not passed over.
  void firstPreferredLanguageWins_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("code");
    QTest::newRow("untranslated, then Polish")
        << QStringList{"ja-JP", "pl-PL"} << "pl";
    QTest::newRow("Dutch, then German") << QStringList{"nl", "de-DE"} << "nl";
    QTest::newRow("English, then German")
        << QStringList{"en-GB", "de-DE"} << "";
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("none") << QStringList{} << "";
  }

  void firstPreferredLanguageWins() {
    QFETCH(QStringList, languages);
    QFETCH(QString, code);
    QTranslator translator;
    QCOMPARE(calc::LoadSpokenLanguage(translator, languages), !code.isEmpty());
    if (!code.isEmpty()) {
      QCOMPARE(translator.language(), code);
    }
  }

  // The program's own path: the language comes from the session's
  // environment. ctest runs this with LANG, LANGUAGE and LC_ALL set and
  // says in MORAVINT_EXPECTED_SPOKEN which .ts file should be heard.
  void followsTheSessionEnvironment() {
    if (!qEnvironmentVariableIsSet("MORAVINT_EXPECTED_SPOKEN")) {
      QSKIP("run by ctest with a session's locale");
    }
    const QString code = qEnvironmentVariable("MORAVINT_EXPECTED_SPOKEN");
    calc::InstallSpokenLanguage(*QCoreApplication::instance());
    CheckWindowSpeaks(code);
  }

 private:
  void CheckWindowSpeaks(const QString& code) {
    TsFile ts;
    if (!code.isEmpty()) {
      ts = ReadTs(code);
      QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
    }
    const TsFile* language = code.isEmpty() ? nullptr : &ts;
    auto window = std::make_unique<calc::Calculator>(calc::NumberLocale("."));
    QCOMPARE(window->windowTitle(), QStringLiteral("Moravint Calculator"));
    const QList<const calc::test::ControlRow*> buttons = Buttons();
    QCOMPARE(buttons.size(), 19);
    for (const auto* row : buttons) {
      auto* button = window->findChild<QPushButton*>(row->objectName);
      QVERIFY2(button != nullptr, row->objectName);
      QCOMPARE(button->text(), QString::fromLatin1(row->caption));
      const QString name = button->accessibleName();
      QVERIFY2(!name.isEmpty(), row->objectName);
      QCOMPARE(name, Expected(language, kNamesContext, row->accessibleName));
    }
    auto* logo = window->findChild<QLabel*>("Picture1");
    QVERIFY(logo != nullptr);
    QCOMPARE(logo->accessibleDescription(),
             Expected(language, kNamesContext, kLogoDescription));
  }
};

QTEST_MAIN(SpokenLanguageTest)
#include "SpokenLanguageTest.moc"
