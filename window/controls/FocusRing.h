// The ring that shows which button has the keyboard focus. From the
// keyboard the window is driven only through the focus, so it must be seen
// from the start, not only after the first Tab as the toolkit's own focus
// frame is, and it must stand out from the button's unfocused look under
// any palette: a ring at least two device pixels thick on the button's
// face, in a colour with at least 3:1 contrast against that face.
#pragma once

#include <QColor>
#include <QPushButton>

class QPalette;

namespace calc {

// WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double ContrastRatio(const QColor& one, const QColor& other);

// The ring's colour under this palette: the first of its highlight, button
// text and window text colours that has 3:1 against the button face as a
// style shades it and against the window colour; else the first with 3:1
// against the face; where none has, the highlight's hue at the lightness
// that stands out from the face the most.
QColor FocusRingColour(const QPalette& palette);

// A push button that draws the focus ring over its face while it has the
// focus, however the focus came to it.
class FocusRingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace calc
