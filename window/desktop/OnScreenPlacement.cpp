#include "window/desktop/OnScreenPlacement.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace calc {
namespace {

int FitAlong(int start, int length, int availableStart, int availableLength) {
  const int last = availableStart + availableLength - length;
  return std::max(availableStart, std::min(start, last));
}

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(),
          frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Fits the window when it is shown, and again when the window manager's
// frame arrives, which shows itself as a move with other frame margins.
// Moves by the user keep the margins and are left alone.
class OnScreenKeeper : public QObject {
 public:
  explicit OnScreenKeeper(QWidget* window) : QObject(window) {}

  static bool Fit(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return false;
    const QRect available = screen->availableGeometry();
    const QMargins margins = FrameMargins(window);
    // The frame is drawn in device pixels and Qt hands its margins on
    // rounded to the nearest logical pixel; at a scale above 1 the frame may
    // reach a logical pixel further out on each side than they say.
    const int rounding = window->devicePixelRatioF() > 1.0 ? 1 : 0;
    const QRect frame = window->frameGeometry().adjusted(-rounding, -rounding,
                                                         rounding, rounding);
    if (frame.width() > available.width() ||
        frame.height() > available.height()) {
      // Too large to fit: the frame's top-left corner goes to the area's,
      // so that its title bar stays on screen. move() places the frame's
      // top-left corner, as frameGeometry() gives.
      const QPoint corner = FitInside(window->frameGeometry(), available);
      if (corner == window->frameGeometry().topLeft()) return false;
      window->move(corner);
      return true;
    }
    const QPoint place = FitInside(frame, available);
    if (place == frame.topLeft()) return false;
    // It fits: the client area's place is asked for, the frame's margins
    // added. A window manager that has framed the window puts the frame
    // where the client area's request says, while a request for the frame's
    // place (move()) reaches some (openbox) with the frame left out, and
    // the window ends up a title bar's height too low.
    const QPoint client =
        place + QPoint(margins.left() + rounding, margins.top() + rounding);
    window->setGeometry(QRect(client, window->size()));
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
      margins_ = FrameMargins(window);
      Fit(window);
    } else if (event->type() == QEvent::Move &&
               FrameMargins(window) != margins_) {
      margins_ = FrameMargins(window);
      Fit(window);
    }
    return false;
  }

 private:
  QMargins margins_;
};

}  // namespace

QPoint FitInside(const QRect& rect, const QRect& available) {
  return {FitAlong(rect.x(), rect.width(), available.x(), available.width()),
          FitAlong(rect.y(), rect.height(), available.y(), available.height())};
}

void KeepOnScreen(QWidget* window) {
  OnScreenKeeper::Fit(window);
  window->installEventFilter(new OnScreenKeeper(window));
}

}  // namespace calc
