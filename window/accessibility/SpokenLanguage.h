// Chooses the language of what a screen reader hears from the calculator:
// the buttons' names, the logo's description and the announcements. What the
// window shows (captions, titles, the notice's text) is never translated.
// The translations are compiled into the program; nothing is read from disk.
#pragma once

#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace calc {

// Loads into `translator` the first translation that the languages, most
// preferred first (as QLocale::uiLanguages() gives them), ask for. An
// English language before any translated one means English, the words of the
// source: then nothing is loaded and false is returned.
bool LoadSpokenLanguage(QTranslator& translator, const QStringList& languages);

// Installs on `app` the translation for the user's languages (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG); English where none is translated.
void InstallSpokenLanguage(QCoreApplication& app);

}  // namespace calc
