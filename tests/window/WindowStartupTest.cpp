// What building and showing the window costs beyond Qt's own start: its
// pictures come without any of Qt's image format plugins, and without a
// screen reader the accessibility interfaces are made only when asked for,
// and are then still the window's own.
#include <link.h>

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>

#include "window/Calculator.h"

namespace {

// The shared objects loaded into this process from a folder of image format
// plugins, as the dynamic loader lists them.
QStringList LoadedImageFormatPlugins() {
  QStringList found;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const QString path = QString::fromLocal8Bit(info->dlpi_name);
        if (path.contains(QLatin1String("/imageformats/"))) {
          static_cast<QStringList*>(data)->append(path);
        }
        return 0;
      },
      &found);
  return found;
}

std::unique_ptr<calc::Calculator> ShownWindow() {
  auto window = std::make_unique<calc::Calculator>(calc::NumberLocale("."));
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  // What the desktop does with the icon when the window maps.
  window->windowIcon().pixmap(QSize(32, 32));
  QCoreApplication::processEvents();
  return window;
}

}  // namespace

class WindowStartupTest : public QObject {
  Q_OBJECT

 private slots:
  // First, before anything in this process could have read an image file.
  void picturesLoadNoImageFormatPlugin() {
    QVERIFY(LoadedImageFormatPlugins().isEmpty());
    const auto window = ShownWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(LoadedImageFormatPlugins(), QStringList());
  }

  // Without a screen reader the window makes no interfaces of its own
  // while it is built; those that Qt or a screen reader asks for later are
  // still the window's, not the ones Qt would make.
  void interfacesAskedForLaterAreTheWindowsOwn() {
    QVERIFY(!QAccessible::isActive());
    const auto window = ShownWindow();
    QVERIFY(window != nullptr);
    auto* seven = window->findChild<QPushButton*>(QStringLiteral("Number7"));
    QVERIFY(seven != nullptr);
    QTest::mouseClick(seven, Qt::LeftButton);
    QCOMPARE(window->Engine().ReadoutText(), std::string("7."));

    QAccessibleInterface* frame =
        QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name),
             QStringLiteral("Moravint Calculator"));

    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(seven);
    QVERIFY(button != nullptr && button->actionInterface() != nullptr);
    QCOMPARE(button->actionInterface()->actionNames().value(0),
             QAccessibleActionInterface::pressAction());
    QVERIFY(
        button->actionInterface()
            ->keyBindingsForAction(QAccessibleActionInterface::pressAction())
            .isEmpty());

    QAccessibleInterface* readout = QAccessible::queryAccessibleInterface(
        window->findChild<QWidget*>(QStringLiteral("Readout")));
    QVERIFY(readout != nullptr);
    QCOMPARE(readout->text(QAccessible::Name), QStringLiteral("7."));
    QCOMPARE(readout->childCount(), 1);
    QCOMPARE(readout->child(0)->role(), QAccessible::StatusBar);
    QCOMPARE(readout->child(0)->text(QAccessible::Name), QStringLiteral("7."));
    // The status bar holds the notification of the last press announced;
    // with no one listening, none was.
    QCOMPARE(readout->child(0)->childCount(), 0);

    // The logo: a picture with its description.
    QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(
        window->findChild<QWidget*>(QStringLiteral("Picture1")));
    QVERIFY(logo != nullptr);
    QCOMPARE(logo->text(QAccessible::Description),
             QStringLiteral("Moravint logo"));
  }
};

QTEST_MAIN(WindowStartupTest)
#include "WindowStartupTest.moc"
