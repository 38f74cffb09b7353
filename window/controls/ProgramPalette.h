// The window's white back colour, given to the whole program rather than
// set on the window alone.
//
// A palette set on a widget reaches each of its controls as a copy of the
// control's own, and the style keeps each button bevel it draws under the
// palette it drew it with: nineteen buttons meant nineteen bevels drawn for
// the first frame. When the window instead takes on the program's palette
// once its controls exist, Qt hands that one palette on to all of them, so
// that a bevel is drawn once for each size and state and then copied.
// (Controls made under a window that already has it keep copies of their
// own: a second calculator in one process looks the same but draws more.)
//
// The notice is a window of its own and never took the calculator's
// colours; it keeps the ones the toolkit gave the program.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace calc {

// Makes `back` the program's window colour, every other colour staying the
// toolkit's, and has `window` and its controls take it at once rather than
// when the change reaches them through the event loop.
void TakeProgramWindowColour(QWidget* window, const QColor& back);

// The program's palette as the toolkit gave it, before any window colour
// was set, with every colour in it marked as the widget's own, so that a
// window set to it takes none of the program's.
QPalette ToolkitPalette();

}  // namespace calc
