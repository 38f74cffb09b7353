// The keyboard focus can be seen from the start, as WCAG 2.2 asks of a
// focus indicator: the focused button differs from its unfocused look by at
// least 3:1 contrast over a ring at least two device pixels thick all round
// it. Judged on the window's own pixels, grabbed with the first button
// focused as the window opens and again once the focus has moved on, under
// the toolkit's default palette, a dark one and a high-contrast one, each
// set for the whole program as a platform theme sets it.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "window/Calculator.h"

namespace {

// WCAG 2 relative luminance and contrast, written out here so that the
// judge owes nothing to the code it judges.
double Luminance(QRgb pixel) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
         0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb one, QRgb other) {
  const double a = Luminance(one) + 0.05;
  const double b = Luminance(other) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

QPalette DarkPalette() {  // as Breeze Dark gives it
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
  dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
  dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
  dark.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
  dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
  dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
  dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
  dark.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
  dark.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4c));
  dark.setColor(QPalette::Midlight, QColor(0x36, 0x3b, 0x40));
  dark.setColor(QPalette::Mid, QColor(0x24, 0x28, 0x2b));
  dark.setColor(QPalette::Dark, QColor(0x1a, 0x1d, 0x1f));
  dark.setColor(QPalette::Shadow, QColor(0x11, 0x13, 0x14));
  return dark;
}

QPalette HighContrastPalette() {  // white on black, yellow selection
  QPalette contrast(Qt::white, Qt::black);
  contrast.setColor(QPalette::Button, Qt::black);
  contrast.setColor(QPalette::ButtonText, Qt::white);
  contrast.setColor(QPalette::Highlight, QColor(0xff, 0xff, 0x00));
  contrast.setColor(QPalette::HighlightedText, Qt::black);
  return contrast;
}

// The button's area of the window, in device pixels.
QImage ButtonPixels(QWidget* window, QWidget* button) {
  const QImage whole =
      window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal scale = whole.devicePixelRatio();
  const QRect area(std::lround(button->x() * scale),
                   std::lround(button->y() * scale),
                   std::lround(button->width() * scale),
                   std::lround(button->height() * scale));
  return whole.copy(area);
}

// Whether, going inward from (x, y) by (dx, dy) over at most `depth`
// pixels, the pixels change by 3:1 over a run at least two pixels long.
bool ChangedRunInward(const QImage& focused, const QImage& unfocused, int x,
                      int y, int dx, int dy, int depth) {
  int run = 0;
  for (int step = 0; step < depth; ++step, x += dx, y += dy) {
    if (Contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3.0) {
      if (++run >= 2) return true;
    } else {
      run = 0;
    }
  }
  return false;
}

}  // namespace

class FocusRingTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    window_.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());
  }

  void ringAroundTheFocusedButtonFromTheStart_data();
  void ringAroundTheFocusedButtonFromTheStart();

 private:
  std::unique_ptr<calc::Calculator> window_;
};

void FocusRingTest::ringAroundTheFocusedButtonFromTheStart_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("default") << QApplication::style()->standardPalette();
  QTest::newRow("dark") << DarkPalette();
  QTest::newRow("high contrast") << HighContrastPalette();
}

void FocusRingTest::ringAroundTheFocusedButtonFromTheStart() {
  QFETCH(QPalette, palette);
  QApplication::setPalette(palette);
  window_ = std::make_unique<calc::Calculator>(calc::NumberLocale("."));
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));

  // No key has been pressed: the focus is where the window put it.
  auto* first = qobject_cast<QPushButton*>(QApplication::focusWidget());
  QVERIFY2(first != nullptr, "no button has the focus as the window opens");
  const QImage focused = ButtonPixels(window_.get(), first);

  auto* other = window_->findChild<QPushButton*>(
      first->objectName() == QLatin1String("Number1") ? "Number2" : "Number1");
  QVERIFY(other != nullptr);
  other->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(!first->hasFocus());
  QApplication::processEvents();
  const QImage unfocused = ButtonPixels(window_.get(), first);
  QCOMPARE(unfocused.size(), focused.size());

  // All round: from every row's left and right end and every column's top
  // and bottom end, a run of two changed pixels within a third of the way
  // in, past the corners that a ring may round off.
  const int width = focused.width();
  const int height = focused.height();
  const int corner = std::max(width, height) / 8;
  for (int y = corner; y < height - corner; ++y) {
    QVERIFY2(
        ChangedRunInward(focused, unfocused, 0, y, 1, 0, width / 3),
        qPrintable(QStringLiteral("no ring on the left in row %1").arg(y)));
    QVERIFY2(
        ChangedRunInward(focused, unfocused, width - 1, y, -1, 0, width / 3),
        qPrintable(QStringLiteral("no ring on the right in row %1").arg(y)));
  }
  for (int x = corner; x < width - corner; ++x) {
    QVERIFY2(
        ChangedRunInward(focused, unfocused, x, 0, 0, 1, height / 3),
        qPrintable(QStringLiteral("no ring at the top in column %1").arg(x)));
    QVERIFY2(
        ChangedRunInward(focused, unfocused, x, height - 1, 0, -1, height / 3),
        qPrintable(
            QStringLiteral("no ring at the bottom in column %1").arg(x)));
  }
}

QTEST_MAIN(FocusRingTest)
#include "FocusRingTest.moc"
