// Start-up of the calculator split into its steps, each timed in order in a
// fresh process: the application object (platform plugin, X connection,
// input method, theme), the widget style, the window icon (.ico through the
// image plugins), the logo (.bmp, built into Qt), the two fonts, the user's
// number locale, the rest of the window, and showing it until the first
// frame has been flushed. A step that comes
// first pays the shared costs it triggers (plugin directory scans, font
// configuration); the order is the one the window itself follows.
//
// Prints one line of milliseconds:
//   app style icon logo fonts locale window shown total
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QWindow>
#include <cstdio>
#include <utility>

#include "window/Calculator.h"

namespace {

class StepClock {
 public:
  StepClock() { timer_.start(); }
  double Next() {
    const qint64 now = timer_.nsecsElapsed();
    const double step = (now - last_) / 1e6;
    last_ = now;
    return step;
  }
  double Total() const { return timer_.nsecsElapsed() / 1e6; }

 private:
  QElapsedTimer timer_;
  qint64 last_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  StepClock clock;
  QApplication application(argc, argv);
  const double app = clock.Next();

  const bool styled = QApplication::style() != nullptr;
  const double styleMs = clock.Next();

  const QIcon icon(QStringLiteral(":/images/calculator.ico"));
  const QPixmap iconPixmap = icon.pixmap(32, 32);
  const double iconMs = clock.Next();

  const QPixmap logo(QStringLiteral(":/images/logo.bmp"));
  const double logoMs = clock.Next();

  QFont readoutFont(QStringLiteral("Sans Serif"));
  readoutFont.setStyleHint(QFont::SansSerif);
  readoutFont.setPointSize(12);
  readoutFont.setWeight(QFont::Bold);
  QFont buttonFont = QApplication::font();
  buttonFont.setPointSizeF(9.75);
  buttonFont.setWeight(QFont::Bold);
  const int widths = QFontMetrics(readoutFont).horizontalAdvance("0.") +
                     QFontMetrics(buttonFont).horizontalAdvance("CE");
  const double fontsMs = clock.Next();

  calc::NumberLocale locale = calc::NumberLocale::User();
  const double localeMs = clock.Next();

  calc::Calculator window(std::move(locale));
  const double windowMs = clock.Next();

  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QApplication::processEvents();  // the expose's paint and flush
  const double shownMs = clock.Next();

  std::printf("%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", app, styleMs,
              iconMs, logoMs, fontsMs, localeMs, windowMs, shownMs,
              clock.Total());
  return !styled || iconPixmap.isNull() || logo.isNull() || widths <= 0;
}
