#include "window/accessibility/AccessibleExtents.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace calc {
namespace {

// Qt's own conversion of a window's place to the device: scaled about the
// corner of its screen, which keeps the same place in both kinds of pixel,
// and rounded as a point.
QPoint ToDevice(QPoint point, qreal ratio, QPoint screenCorner) {
  return (point - screenCorner) * ratio + screenCorner;
}

int Scaled(int pixels, qreal ratio) { return qRound(pixels * ratio); }

}  // namespace

QRect DeviceScreenRect(const QWidget* widget) {
  if (!widget->isVisible()) return QRect();
  const QWidget* top = widget->window();
  const QWindow* window = top->windowHandle();
  const QPoint topCorner = top->mapToGlobal(QPoint(0, 0));
  const QPoint inTop = widget->mapTo(top, QPoint(0, 0));
  // A Wayland compositor keeps the window's place to itself and counts in
  // its own logical pixels, which are Qt's; the window's device pixel ratio
  // there is the compositor's scale of the window's buffer, not a scale of
  // the places that a screen reader is given.
  if (window == nullptr ||
      QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return QRect(topCorner + inTop, widget->size());
  }

  const qreal ratio = window->devicePixelRatio();
  const QScreen* screen = window->screen();
  const QPoint screenCorner =
      screen != nullptr ? screen->geometry().topLeft() : QPoint();
  const QPoint windowCorner = ToDevice(topCorner, ratio, screenCorner);
  if (widget == top) return QRect(windowCorner, top->size() * ratio);

  // Edge by edge, so that neighbours that share an edge share it on the
  // device too, whatever the rounding.
  const QPoint topLeft(Scaled(inTop.x(), ratio), Scaled(inTop.y(), ratio));
  const QPoint pastBottomRight(Scaled(inTop.x() + widget->width(), ratio),
                               Scaled(inTop.y() + widget->height(), ratio));
  return QRect(windowCorner + topLeft,
               QSize(pastBottomRight.x() - topLeft.x(),
                     pastBottomRight.y() - topLeft.y()));
}

}  // namespace calc
