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
    const QRect frame = window->frameGeometry();
    const QPoint place = FitInside(frame, screen->availableGeometry());
    if (place == frame.topLeft()) return false;
    // move() places the frame's top-left corner, as frameGeometry() gives.
    window->move(place);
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
