// A window of the calculator's client size holding one push button: what any
// Qt Widgets program pays before its first frame.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(427, 198);
  QPushButton button("7", &window);
  button.setGeometry(8, 40, 32, 32);
  window.show();
  return application.exec();
}
