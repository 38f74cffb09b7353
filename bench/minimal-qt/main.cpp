// A window of the calculator's client size holding one push button where the
// calculator's first button stands: what any Qt Widgets program pays before
// its first frame. Sizes come from the calculator's own control table.
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "window/controls/ControlTable.h"

namespace {
// Twips to pixels at 96 dots per inch, where the benches run.
constexpr int Pixels(int twips) { return twips / 15; }
}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(Pixels(calc::kClientArea.width),
                      Pixels(calc::kClientArea.height));
  const auto& first = *std::find_if(
      calc::kControls.begin(), calc::kControls.end(), [](const auto& entry) {
        return entry.kind == calc::ControlKind::Number;
      });
  QPushButton button(QString::fromLatin1(first.caption), &window);
  button.setGeometry(Pixels(first.place.left), Pixels(first.place.top),
                     Pixels(first.place.width), Pixels(first.place.height));
  window.show();
  return application.exec();
}
