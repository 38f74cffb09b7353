#include "window/ProgramPalette.h"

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
  // Set again, the same palette would still be announced to every widget.
  if (QApplication::palette().color(QPalette::Window) != back ||
      !QCoreApplication::testAttribute(Qt::AA_SetPalette)) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, back);
    QApplication::setPalette(palette);
  }
  // A palette with no colour of its own: the window's becomes the
  // program's, and so do its controls'.
  window->setPalette(QPalette());
}

QPalette ToolkitPalette() { return Toolkit(); }

}  // namespace calc
