#include <QApplication>

#include "window/Calculator.h"

int main(int argc, char* argv[]) {
  // The window sets its own colours and fonts, so it has no use for the
  // desktop's theme; under GNOME reading it loads the GTK theme plugin,
  // which doubles the time to the first frame and adds 13 MiB.
  QGuiApplication::setDesktopSettingsAware(false);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("moravint-calculator"));
  // No display name: the toolkit would append it to every window title,
  // and the notice's title is to be "Calculator" alone.
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  QGuiApplication::setDesktopFileName(
      QStringLiteral("org.moravint.Calculator"));

  calc::Calculator window(calc::NumberLocale::User());
  window.show();
  return QApplication::exec();
}
