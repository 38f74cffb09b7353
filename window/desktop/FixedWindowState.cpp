/*
 * An event filter, owned by the window it watches, clears the full-screen and maximized bits after
 * each state change and leaves the other bits alone.
 */
#include "window/desktop/FixedWindowState.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace calc {
namespace {

constexpr Qt::WindowStates kStretched =
    Qt::WindowFullScreen | Qt::WindowMaximized;

class NormalStateKeeper : public QObject {
 public:
  explicit NormalStateKeeper(QWidget* window) : QObject(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* window = static_cast<QWidget*>(watched);
      // The event comes after the change, so this is the new state. Clearing bits below raises the
      // event again; that pass finds neither set and stops.
      const Qt::WindowStates state = window->windowState();
      // Minimized stays as the user asked.
      if (state & kStretched) window->setWindowState(state & ~kStretched);
    }
    // False lets the window handle the event too.
    return false;
  }
};

}  // namespace

void KeepWindowStateNormal(QWidget* window) {
  // The window is the filter's parent and deletes it.
  window->installEventFilter(new NormalStateKeeper(window));
}

}  // namespace calc
