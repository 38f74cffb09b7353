#include "window/OnScreenPlacement.h"

#include <QEvent>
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

// Fits the window on each show, and after each move, which is how the
// window manager's frame shows itself.
class OnScreenKeeper : public QObject {
 public:
  explicit OnScreenKeeper(QWidget* window) : QObject(window) {}

  static bool Fit(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return false;
    const QRect frame = window->frameGeometry();
    const QPoint place = FitInside(frame, screen->availableGeometry());
    // move() places the frame's top-left corner, as frameGeometry() gives.
    if (place == frame.topLeft()) return false;
    window->move(place);
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Show:
        moves_ = 0;
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::ScreenChangeInternal:
        // A window manager that keeps putting the window back would
        // otherwise be answered for ever.
        if (moves_ < kMostMovesPerShow && Fit(window)) ++moves_;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kMostMovesPerShow = 4;
  int moves_ = 0;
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
