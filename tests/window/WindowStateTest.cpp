// The states that a window manager may put the window and its notice in:
// full screen and maximized are handed back, since the window has one
// size; a notice minimized on its own takes the calculator with it and
// comes back when the calculator is shown again or activated. The platform
// is played here by setting the states it would report.
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "ShownWindow.h"

class WindowStateTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void stretchedStatesAreHandedBack_data();
  void stretchedStatesAreHandedBack();
  void minimizedStaysMinimized();
  void minimizedNoticeTakesTheCalculatorAlong();
  void noticeComesBackWhenTheCalculatorIsActivated();

 private:
  calc::test::ShownWindow window_;
};

void WindowStateTest::stretchedStatesAreHandedBack_data() {
  QTest::addColumn<Qt::WindowStates>("asked");
  QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen);
  QTest::newRow("maximized") << Qt::WindowStates(Qt::WindowMaximized);
  QTest::newRow("both") << (Qt::WindowFullScreen | Qt::WindowMaximized);
}

void WindowStateTest::stretchedStatesAreHandedBack() {
  QFETCH(Qt::WindowStates, asked);
  window_->setWindowState(asked);
  QTRY_COMPARE(window_->windowState(), Qt::WindowNoState);
  QCOMPARE(window_->size(), QSize(427, 198));
}

void WindowStateTest::minimizedStaysMinimized() {
  window_->setWindowState(Qt::WindowMinimized);
  QTest::qWait(50);
  QCOMPARE(window_->windowState(), Qt::WindowMinimized);
}

void WindowStateTest::minimizedNoticeTakesTheCalculatorAlong() {
  window_.WithNotice([&](QMessageBox* notice) {
    notice->setWindowState(Qt::WindowMinimized);
    QVERIFY2(window_->isMinimized(), "the calculator stays on screen");
    // The user restores the calculator from the task bar.
    window_->setWindowState(Qt::WindowNoState);
    QVERIFY2(!notice->isMinimized(), "the notice stays minimized");
    QVERIFY(notice->isVisible());
  });
}

void WindowStateTest::noticeComesBackWhenTheCalculatorIsActivated() {
  window_.WithNotice([&](QMessageBox* notice) {
    // As KWin on Wayland does it: the notice goes, the calculator stays.
    notice->setWindowState(Qt::WindowMinimized);
    window_->setWindowState(Qt::WindowNoState);
    notice->setWindowState(Qt::WindowMinimized);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window_.get(), &activate);
    QVERIFY2(!notice->isMinimized(), "the notice stays minimized");
  });
}

QTEST_MAIN(WindowStateTest)
#include "WindowStateTest.moc"
