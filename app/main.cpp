#include <QApplication>
#include <cstdlib>
#include <optional>

#include "app/DisplayCheck.h"
#include "app/FontConfigPreload.h"
#include "app/QtStartGuard.h"
#include "window/Calculator.h"
#include "window/accessibility/SpokenLanguage.h"

int main(int argc, char* argv[]) {
  // The program takes no command line. Qt would act on options such as
  // -stylesheet, -reverse, -qwindowgeometry or -platformpluginpath, so it is
  // given the program's name alone; every other argument is ignored.
  // Qt's environment variables belong to the desktop session and still apply.
  int qtArgc = argc > 0 ? 1 : 0;
  // Where there is no display to open the window on, a word on what is
  // missing and exit status 1, within the Wayland probe's deadline; and the
  // Qt platform for this session.
  const auto display = calc::PrepareDisplayForQt();
  if (display.refusal) {
    calc::PrintLines(*display.refusal);
    return 1;
  }
  // The window sets its own colours and fonts, so it has no use for the
  // desktop's theme; under GNOME reading it loads the GTK theme plugin,
  // which slows the start and takes memory for nothing the window shows.
  QGuiApplication::setDesktopSettingsAware(false);
  // Qt speaks for the window to screen readers. A GTK platform theme
  // (QT_QPA_PLATFORMTHEME=gtk3) starts GTK inside the program, and GTK
  // would register an accessibility application of its own, an empty one
  // beside Qt's; this keeps GTK's bridge unloaded.
  setenv("NO_AT_BRIDGE", "1", 1);
  std::optional<QApplication> application;
  {
    calc::QtStartGuard guard(display.ifQtFindsNone);
    application.emplace(qtArgc, argv);
  }
  // From here on the environment stays as it is.
  calc::FontConfigPreload fontConfig;
  QApplication::setApplicationName(QStringLiteral("moravint-calculator"));
  // No display name: the toolkit would append it to every window title,
  // and the notice's title is to be "Calculator" alone.
  QApplication::setApplicationVersion(QStringLiteral(MORAVINT_VERSION_TEXT));
  QGuiApplication::setDesktopFileName(
      QStringLiteral("org.moravint.Calculator"));

  calc::InstallSpokenLanguage(*application);
  calc::Calculator window(calc::NumberLocale::User());
  window.show();
  // The first paint is the first text drawn; it waits here rather than
  // read the configuration a second time.
  fontConfig.Wait();
  return QApplication::exec();
}
