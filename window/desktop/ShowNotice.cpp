#include "window/desktop/ShowNotice.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "window/accessibility/HeardNotice.h"
#include "window/controls/ProgramPalette.h"

namespace calc {
namespace {

// The engine asks for one style alone, 48: an exclamation mark with OK.
// Anything else shows no icon rather than one that says the wrong thing.
QMessageBox::Icon IconOfStyle(int style) {
  constexpr int kExclamation = 48;
  return (style & 0xF0) == kExclamation ? QMessageBox::Warning
                                        : QMessageBox::NoIcon;
}

// How long the notice has, once the calculator is activated, to become the
// active window itself before it is opened afresh; a compositor answers an
// activation request within a few frames.
constexpr int kNoticeActivationGraceMs = 300;

bool WindowStateIsHidden() {
  // Qt's Wayland plugin learns nothing of a minimized window: xdg-shell
  // tells a client neither that it was minimized nor that it came back.
  return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// Keeps the notice and the calculator together while the notice is up.
// Some desktops (KWin) offer to minimize the notice alone; the calculator
// would then stay on screen taking no clicks, with the notice only in the
// task bar. Where the window manager tells the program of minimizing (X11),
// a minimized notice takes the calculator with it, and the notice comes
// back whenever the calculator is shown, activated or clicked.
//
// On Wayland the program never learns that the notice went down, and its
// clicks on the blocked calculator never reach a widget; what it does learn
// is that the calculator became the active window, which a compositor does
// when the notice is minimized and when the calculator is clicked. The
// notice is then asked to become active; a compositor may refuse a request
// that no fresh input backs, and offers no way to unminimize a window from
// the client. If the notice is not active soon after, it is closed and
// opened afresh as a new window, which comes up unminimized over the
// calculator. The engine still sees one notice, dismissed once.
class NoticeKeeper : public QObject {
 public:
  NoticeKeeper(QMessageBox* notice, QWidget* calculator)
      : notice_(notice), calculator_(calculator) {
    notice_->installEventFilter(this);
    if (calculator_) {
      calculator_->installEventFilter(this);
      calculatorWindow_ = calculator_->windowHandle();
      if (calculatorWindow_) calculatorWindow_->installEventFilter(this);
    }
  }

  // Whether the notice was closed only to be opened again.
  bool Reopening() const { return reopening_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == notice_) {
      if (event->type() == QEvent::WindowActivate) noticeWasActive_ = true;
      if (event->type() == QEvent::WindowStateChange && calculator_ &&
          notice_->isMinimized() && !calculator_->isMinimized()) {
        calculator_->showMinimized();
      }
      return false;
    }
    if (watched == calculatorWindow_) {
      if (event->type() == QEvent::Expose && WindowStateIsHidden()) {
        FollowCalculatorExposure();
      }
      return false;
    }
    switch (event->type()) {
      case QEvent::WindowStateChange:
        if (!calculator_->isMinimized()) BringNoticeBack();
        break;
      case QEvent::WindowActivate:
        BringNoticeBack();
        if (WindowStateIsHidden()) ReopenUnlessActiveSoon();
        break;
      case QEvent::Show:
      case QEvent::MouseButtonPress:
        BringNoticeBack();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void BringNoticeBack() {
    if (!notice_->isVisible()) return;
    if (notice_->isMinimized()) {
      notice_->setWindowState(notice_->windowState() & ~Qt::WindowMinimized);
    }
    notice_->raise();
    notice_->activateWindow();
  }

  // Only a notice that has been the active window is opened afresh: the
  // calculator's activation then means the notice lost it. A compositor
  // that never activates a new window would otherwise have the notice
  // opened again and again.
  void ReopenUnlessActiveSoon() {
    QTimer::singleShot(kNoticeActivationGraceMs, this, [this] {
      if (reopening_ || !noticeWasActive_ || !notice_->isVisible() ||
          notice_->isActiveWindow() || !calculator_->isActiveWindow()) {
        return;
      }
      reopening_ = true;
      notice_->done(0);
    });
  }

  // A compositor that suspends a minimized window (KWin 6) shows it to the
  // program as the calculator's window no longer exposed; it may keep a
  // modal notice up alone then. The notice asks to go down with it and is
  // opened afresh once the calculator is back.
  void FollowCalculatorExposure() {
    if (!calculatorWindow_->isExposed()) {
      if (notice_->isVisible() && !tookNoticeDown_) {
        tookNoticeDown_ = true;
        notice_->showMinimized();
      }
    } else if (tookNoticeDown_ && !reopening_) {
      reopening_ = true;
      notice_->done(0);
    }
  }

  QMessageBox* notice_;
  QWidget* calculator_;
  QWindow* calculatorWindow_ = nullptr;
  bool reopening_ = false;
  bool noticeWasActive_ = false;
  bool tookNoticeDown_ = false;
};

}  // namespace

void ShowNotice(QWidget* parent, std::string_view message,
                std::string_view title, int style) {
  QWidget* calculator = parent ? parent->window() : nullptr;
  bool reopening = true;
  while (reopening) {
    QMessageBox notice(IconOfStyle(style), QString::fromUtf8(title),
                       QString::fromUtf8(message), QMessageBox::Ok, parent);
    notice.setPalette(ToolkitPalette());
    // What a screen reader hears of it, in the user's language, at each
    // opening.
    TellNotice(notice, message);
    NoticeKeeper keeper(&notice, calculator);
    notice.exec();
    reopening = keeper.Reopening();
  }
}

}  // namespace calc
