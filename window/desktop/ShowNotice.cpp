#include "window/desktop/ShowNotice.h"

#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QWidget>

#include "window/accessibility/HeardNotice.h"
#include "window/controls/ProgramPalette.h"

namespace calc {
namespace {

QMessageBox::Icon IconOfStyle(int style) {
  switch (style & 0xF0) {
    case 16:
      return QMessageBox::Critical;
    case 32:
      return QMessageBox::Question;
    case 48:
      return QMessageBox::Warning;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Keeps the notice and the calculator together while the notice is up.
// Some desktops (KWin) offer to minimize the notice alone; the calculator
// would then stay on screen taking no clicks, with the notice only in the
// task bar. So a minimized notice takes the calculator with it, and the
// notice comes back whenever the calculator is shown, activated or clicked.
class NoticeKeeper : public QObject {
 public:
  NoticeKeeper(QWidget* notice, QWidget* calculator)
      : notice_(notice), calculator_(calculator) {
    notice_->installEventFilter(this);
    if (calculator_) calculator_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == notice_) {
      if (event->type() == QEvent::WindowStateChange && calculator_ &&
          notice_->isMinimized() && !calculator_->isMinimized()) {
        calculator_->showMinimized();
      }
      return false;
    }
    switch (event->type()) {
      case QEvent::WindowStateChange:
        if (!calculator_->isMinimized()) BringNoticeBack();
        break;
      case QEvent::WindowActivate:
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

  QWidget* notice_;
  QWidget* calculator_;
};

}  // namespace

void ShowNotice(QWidget* parent, std::string_view message,
                std::string_view title, int style) {
  QMessageBox notice(IconOfStyle(style), QString::fromUtf8(title),
                     QString::fromUtf8(message), QMessageBox::Ok, parent);
  notice.setPalette(ToolkitPalette());
  // What a screen reader hears of it, in the user's language.
  TellNotice(notice, message);
  NoticeKeeper keeper(&notice, parent ? parent->window() : nullptr);
  notice.exec();
}

}  // namespace calc
