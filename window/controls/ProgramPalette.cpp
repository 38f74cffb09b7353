#include "window/controls/ProgramPalette.h"

#include <QApplication>
#include <QWidget>

namespace calc {
namespace {

// Taken the first time it is needed, which is before the window colour is
// set.
const QPalette& Toolkit() {
  static const QPalette toolkit = [] {
    QPalette palette = QApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask{0});
    return palette;
  }();
  return toolkit;
}

}  // namespace

void TakeProgramWindowColour(QWidget* window, const QColor& back) {
  Toolkit();
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, back);
  // Qt tells the widgets only when this changes the program's palette.
  QApplication::setPalette(palette);
  // A palette with no colour of its own: the window's becomes the
  // program's, and so do its controls'.
  window->setPalette(QPalette());
}

QPalette ToolkitPalette() { return Toolkit(); }

}  // namespace calc
