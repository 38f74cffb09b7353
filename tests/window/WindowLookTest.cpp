// The buttons look as plain push buttons do on a plain white window, and the
// notice as the toolkit draws a message box of its own: the window's white
// back colour reaches neither the notice nor anything of the buttons but
// what a white window gives them. Judged by pixels against widgets built
// here the plain way.
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ControlTableRows.h"
#include "ShownWindow.h"

namespace {

QImage Drawn(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A message box as the toolkit draws one in a program that sets no colours.
std::unique_ptr<QMessageBox> PlainNotice() {
  return std::make_unique<QMessageBox>(
      QMessageBox::Warning, QStringLiteral("Calculator"),
      QStringLiteral("Can't divide by zero"), QMessageBox::Ok);
}

}  // namespace

class WindowLookTest : public QObject {
  Q_OBJECT

 private slots:
  // Before any calculator exists in this process.
  void initTestCase() {
    const auto notice = PlainNotice();
    notice->show();
    QVERIFY(QTest::qWaitForWindowActive(notice.get()));
    plainNotice_ = Drawn(notice.get());
  }

  void init() { window_.Build(); }
  void cleanup() { window_.Close(); }

  void buttonsLookAsOnAPlainWhiteWindow_data();
  void buttonsLookAsOnAPlainWhiteWindow();
  void noticeLooksAsTheToolkitDrawsIt();

 private:
  calc::test::ShownWindow window_;
  QImage plainNotice_;
};

void WindowLookTest::buttonsLookAsOnAPlainWhiteWindow_data() {
  QTest::addColumn<QString>("objectName");
  for (const auto& row : calc::test::kControlRows) {
    if (QLatin1String(row.kind) != QLatin1String("push button")) continue;
    QTest::newRow(row.objectName) << QString::fromLatin1(row.objectName);
  }
}

void WindowLookTest::buttonsLookAsOnAPlainWhiteWindow() {
  QFETCH(QString, objectName);
  // Neither window is shown, so no button has the focus or the mouse and
  // both are drawn in the same state.
  QPushButton* button = window_.Button(objectName);

  QWidget plainWindow;
  QPalette white;
  white.setColor(QPalette::Window, Qt::white);
  plainWindow.setPalette(white);
  plainWindow.setAutoFillBackground(true);
  plainWindow.setFont(window_->font());
  plainWindow.resize(window_->size());
  QPushButton plain(button->text(), &plainWindow);
  plain.setGeometry(button->geometry());

  const QImage drawn = Drawn(button);
  QVERIFY(!drawn.isNull());
  QCOMPARE(drawn, Drawn(&plain));
}

void WindowLookTest::noticeLooksAsTheToolkitDrawsIt() {
  window_.Open();
  QImage drawn;
  window_.WithNotice([&](QMessageBox* notice) {
    QVERIFY(QTest::qWaitForWindowActive(notice));
    QCOMPARE(notice->icon(), QMessageBox::Warning);
    drawn = Drawn(notice);
  });
  QVERIFY2(!drawn.isNull(), "no notice");
  QCOMPARE(drawn, plainNotice_);
}

QTEST_MAIN(WindowLookTest)
#include "WindowLookTest.moc"
