// Keeps the window wholly on the available area (panels left out) of the
// screen that shows it. The window asks for its described place; where the
// area is too small for it there (a large scale factor on a small screen),
// it moves up and left just far enough to fit, and to the area's top-left
// corner where it is larger than the area. Once the window manager has
// framed the window, the frame is fitted the same way. Where the user moves
// it later is the user's business.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace calc {

// Where a rectangle goes to lie wholly inside available: where it is, if it
// fits there; else moved just far enough; and at available's left or top
// edge where it is wider or taller than available.
QPoint FitInside(const QRect& rect, const QRect& available);

// Fits the window (frame included, once known) into its screen's available
// area now, when it is shown and when its frame arrives. Call once the
// window has its size and place.
void KeepOnScreen(QWidget* window);

}  // namespace calc
