#include <QApplication>

#include "app/QtPlatformChoice.h"
#include "window/Calculator.h"
#include "window/SpokenLanguage.h"

int main(int argc, char* argv[]) {
  // The program takes no command line. Qt would act on options such as
  // -stylesheet, -reverse, -qwindowgeometry or -platformpluginpath, so it is
  // given the program's name alone; every other argument is ignored.
  // Qt's environment variables belong to the desktop session and still apply.
  int qtArgc = argc > 0 ? 1 : 0;
  // On a Wayland session, Xwayland where the compositor draws no frames
  // for Wayland clients, and the compositor's frame where it does.
  calc::ChooseQtPlatformForSession();
  // The window sets its own colours and fonts, so it has no use for the
  // desktop's theme; under GNOME reading it loads the GTK theme plugin,
  // which slows the start and takes memory for nothing the window shows.
  QGuiApplication::setDesktopSettingsAware(false);
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("moravint-calculator"));
  // No display name: the toolkit would append it to every window title,
  // and the notice's title is to be "Calculator" alone.
  QApplication::setApplicationVersion(QStringLiteral(MORAVINT_VERSION_TEXT));
  QGuiApplication::setDesktopFileName(
      QStringLiteral("org.moravint.Calculator"));

  calc::InstallSpokenLanguage(application);
  calc::Calculator window(calc::NumberLocale::User());
  window.show();
  return QApplication::exec();
}
