#include "app/CalculatorRun.h"

#include <QApplication>
#include <QScreen>

#include "app/ScreenFit.h"
#include "window/Calculator.h"
#include "window/accessibility/SpokenLanguage.h"

namespace calc {
namespace {

Extent ExtentOf(const QSize& size) { return {size.width(), size.height()}; }

}  // namespace

int RunCalculator(const StartedQt& qt, FontConfigPreload& fonts,
                  const StartupPlan& plan) {
  QApplication::setApplicationName(QStringLiteral("moravint-calculator"));
  // No display name: the toolkit would append it to every window title,
  // and the notice's title is to be "Calculator" alone.
  QApplication::setApplicationVersion(QStringLiteral(MORAVINT_VERSION_TEXT));
  // The desktop matches the window to its desktop file by this name (the
  // X11 class, the Wayland app id), for the icon and name in its dock.
  QGuiApplication::setDesktopFileName(
      QStringLiteral("org.moravint.Calculator"));

  InstallSpokenLanguage(qt.Application());
  Calculator window(NumberLocale::User());
  const QScreen* screen = window.screen();
  if (const auto tooLarge = WindowFarLargerThanScreen(
          ExtentOf(window.size()),
          ExtentOf(screen ? screen->availableGeometry().size() : QSize()),
          plan.scaleSettings)) {
    return Refuse(*tooLarge);
  }
  // Without a face for the captions the window would show hollow boxes;
  // it is not shown at all. The reading was made while the window was
  // built, and the first paint would wait for it in any case.
  if (!fonts.HasUsableFace()) return Refuse(plan.ifNoFonts);
  window.show();
  return QApplication::exec();
}

}  // namespace calc
