// Where a screen reader is told the window, the readout and each button
// are, judged against the layout in twips scaled by hand: on the screen in
// device pixels, and inside the window. Run once per way the desktop can be
// scaled (see CMakeLists.txt); MORAVINT_EXPECTED_SCALE says by how much
// that run's desktop scales, and the suite first checks that Qt scales by
// that much, so that a run in which nothing is scaled cannot pass unseen.
#include <QAccessible>
#include <QGuiApplication>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

#include "ControlTableRows.h"
#include "ShownWindow.h"

namespace {

// The window's client area as laid out, in twips.
constexpr QRectF kClientTwips(2580, 1485, 6405, 2970);
constexpr double kTwipsPerPixel = 15;

double ExpectedScale() {
  bool ok = false;
  const double scale =
      qEnvironmentVariable("MORAVINT_EXPECTED_SCALE", "1").toDouble(&ok);
  return ok ? scale : 0;
}

// Twips to device pixels, as exact as they come: scaled about the screen's
// corner, which stays where it is.
QRectF ToDevice(const QRectF& twips, double scale, QPointF screenCorner) {
  const QRectF pixels(twips.topLeft() / kTwipsPerPixel,
                      twips.size() / kTwipsPerPixel);
  return QRectF(screenCorner + (pixels.topLeft() - screenCorner) * scale,
                pixels.size() * scale);
}

// Each edge of a reported rectangle is the nearest whole device pixel, or
// the one next to it where the window's corner was rounded too.
bool EdgesMatch(const QRect& reported, const QRectF& exact) {
  auto near = [](double a, double b) { return std::abs(a - b) <= 1.0; };
  return near(reported.left(), exact.left()) &&
         near(reported.top(), exact.top()) &&
         near(reported.left() + reported.width(), exact.right()) &&
         near(reported.top() + reported.height(), exact.bottom());
}

QString Show(const QRect& r) {
  return QStringLiteral("%1 x %2 at %3,%4")
      .arg(r.width())
      .arg(r.height())
      .arg(r.x())
      .arg(r.y());
}

QString Show(const QRectF& r) {
  return QStringLiteral("%1 x %2 at %3,%4")
      .arg(r.width())
      .arg(r.height())
      .arg(r.x())
      .arg(r.y());
}

}  // namespace

class AccessibleExtentsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void desktopScalesAsThisRunSays();
  void windowIsWhereItIsDrawn();
  void controlIsWhereItIsDrawn_data();
  void controlIsWhereItIsDrawn();
  void readoutPartsCoverTheReadout();
  void hiddenControlHasNoPlace();

 private:
  QAccessibleInterface* Exposed(const char* objectName) const {
    auto* control = window_->findChild<QWidget*>(
        QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
  }
  QPointF ScreenCorner() const {
    return window_->windowHandle()->screen()->geometry().topLeft();
  }

  calc::test::ShownWindow window_;
};

void AccessibleExtentsTest::desktopScalesAsThisRunSays() {
  QVERIFY(ExpectedScale() > 0);
  QCOMPARE(window_->windowHandle()->devicePixelRatio(), ExpectedScale());
}

void AccessibleExtentsTest::windowIsWhereItIsDrawn() {
  QAccessibleInterface* frame =
      QAccessible::queryAccessibleInterface(window_.get());
  QVERIFY(frame != nullptr);
  const QRect reported = frame->rect();
  const QRectF exact = ToDevice(kClientTwips, ExpectedScale(), ScreenCorner());
  QVERIFY2(EdgesMatch(reported, exact),
           qPrintable(QStringLiteral("the window is reported %1, drawn %2")
                          .arg(Show(reported), Show(exact))));
}

void AccessibleExtentsTest::controlIsWhereItIsDrawn_data() {
  QTest::addColumn<int>("row");
  for (int row = 0; row < int(calc::test::kControlRows.size()); ++row) {
    QTest::newRow(calc::test::kControlRows[row].objectName) << row;
  }
}

void AccessibleExtentsTest::controlIsWhereItIsDrawn() {
  QFETCH(int, row);
  const calc::test::ControlRow& control = calc::test::kControlRows[row];
  QAccessibleInterface* exposed = Exposed(control.objectName);
  QVERIFY(exposed != nullptr);
  const double scale = ExpectedScale();
  const QRectF inWindowTwips(control.left, control.top, control.width,
                             control.height);

  // On the screen.
  const QRect reported = exposed->rect();
  const QRectF exact = ToDevice(
      inWindowTwips.translated(kClientTwips.topLeft()), scale, ScreenCorner());
  QVERIFY2(EdgesMatch(reported, exact),
           qPrintable(QStringLiteral("reported %1 on the screen, drawn %2")
                          .arg(Show(reported), Show(exact))));

  // Inside the window, as a screen reader works it out from the two.
  const QRect window =
      QAccessible::queryAccessibleInterface(window_.get())->rect();
  const QRect inWindow = reported.translated(-window.topLeft());
  const QRectF exactInWindow = ToDevice(inWindowTwips, scale, QPointF());
  QVERIFY2(EdgesMatch(inWindow, exactInWindow),
           qPrintable(QStringLiteral("reported %1 in the window, drawn %2")
                          .arg(Show(inWindow), Show(exactInWindow))));
}

void AccessibleExtentsTest::readoutPartsCoverTheReadout() {
  QAccessibleInterface* readout = Exposed("Readout");
  QVERIFY(readout != nullptr);
  QCOMPARE(readout->childCount(), 1);
  QAccessibleInterface* statusBar = readout->child(0);
  QCOMPARE(statusBar->role(), QAccessible::StatusBar);
  QCOMPARE(statusBar->rect(), readout->rect());
  // A point inside the readout, in the pixels that the screen reader asks
  // in, finds the status bar.
  QCOMPARE(readout->childAt(readout->rect().center().x(),
                            readout->rect().center().y()),
           statusBar);
}

void AccessibleExtentsTest::hiddenControlHasNoPlace() {
  QAccessibleInterface* equals = Exposed("Operator4");
  QVERIFY(equals != nullptr);
  QVERIFY(!equals->rect().isEmpty());
  window_->findChild<QWidget*>(QStringLiteral("Operator4"))->hide();
  QVERIFY(equals->rect().isEmpty());
}

QTEST_MAIN(AccessibleExtentsTest)
#include "AccessibleExtentsTest.moc"
