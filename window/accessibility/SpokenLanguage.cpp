#include "window/accessibility/SpokenLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace calc {
namespace {

// Where the build puts the compiled translations: calculator_de.qm and so on.
constexpr auto kTranslations = ":/translations/calculator_";

bool MeansEnglish(const QString& language) {
  return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
         QLocale(language).language() == QLocale::English;
}

}  // namespace

bool LoadSpokenLanguage(QTranslator& translator, const QStringList& languages) {
  for (const QString& language : languages) {
    if (MeansEnglish(language)) return false;
    QString name = language;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    // QTranslator drops the last "_" part until a file is found: "pt_BR"
    // falls back to Portuguese.
    if (translator.load(QLatin1String(kTranslations) + name)) return true;
  }
  return false;
}

void InstallSpokenLanguage(QCoreApplication& app) {
  // The application keeps only a pointer: the translator lives as long as it.
  auto* translator = new QTranslator(&app);
  if (LoadSpokenLanguage(*translator, QLocale::system().uiLanguages())) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace calc
