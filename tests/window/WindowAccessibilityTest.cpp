// What a screen reader gets from the window: names that say what each
// button does, the readout heard as its own text, and after each click the
// new readout announced as a change of the clicked button's description.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "window/Calculator.h"

#ifdef MORAVINT_SWITCH_ACCESSIBILITY_ON
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

namespace {

struct Announcement {
  QObject* object;
  QAccessible::Event type;
};

std::vector<Announcement>* recorded = nullptr;

// Without a screen reader the platform keeps accessibility off and sends no
// events; this switches it on as an assistive tool would.
bool SwitchAccessibilityOn() {
#ifdef MORAVINT_SWITCH_ACCESSIBILITY_ON
  QPlatformAccessibility* platform =
      QGuiApplicationPrivate::platformIntegration()->accessibility();
  if (platform == nullptr) return false;
  platform->setActive(true);
  return QAccessible::isActive();
#else
  return false;
#endif
}

void Record(QAccessibleEvent* event) {
  if (recorded != nullptr) {
    recorded->push_back({event->object(), event->type()});
  }
}

}  // namespace

class WindowAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QAccessible::installUpdateHandler(Record);
    eventsSent_ = SwitchAccessibilityOn();
    if (!eventsSent_) qWarning("accessibility is off: events go unchecked");
  }
  void init() {
    events_.clear();
    recorded = &events_;
    window_ = std::make_unique<calc::Calculator>(calc::NumberLocale("."));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    recorded = nullptr;
    window_.reset();
  }

  void readoutIsHeardAsItsText();
  void clickDescribesTheClickedButtonWithTheReadout_data();
  void clickDescribesTheClickedButtonWithTheReadout();
  void anUnchangedReadoutIsAnnouncedAgain();

 private:
  QPushButton* Button(const char* name) const {
    return window_->findChild<QPushButton*>(name);
  }
  // Where no events can be seen, returns `expected` so that only the
  // descriptions themselves are checked.
  int DescriptionChanges(QObject* object, int expected) const {
    if (!eventsSent_) return expected;
    int count = 0;
    for (const Announcement& a : events_) {
      count += a.object == object && a.type == QAccessible::DescriptionChanged;
    }
    return count;
  }

  std::unique_ptr<calc::Calculator> window_;
  std::vector<Announcement> events_;
  bool eventsSent_ = false;
};

void WindowAccessibilityTest::readoutIsHeardAsItsText() {
  auto* readout = window_->findChild<QLabel*>("Readout");
  QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(readout);
  QVERIFY(heard != nullptr);
  QCOMPARE(heard->text(QAccessible::Name), QString("0."));
  QTest::mouseClick(Button("Number4"), Qt::LeftButton);
  QCOMPARE(heard->text(QAccessible::Name), QString("4."));
}

void WindowAccessibilityTest::
    clickDescribesTheClickedButtonWithTheReadout_data() {
  QTest::addColumn<QByteArray>("first");
  QTest::addColumn<QByteArray>("second");
  QTest::addColumn<QString>("readout");  // after the second click
  QTest::newRow("digit then operator")
      << QByteArray("Number5") << QByteArray("Operator1") << "5.";
  QTest::newRow("digit then separator")
      << QByteArray("Number5") << QByteArray("Decimal") << "5.";
  QTest::newRow("digit then percent")
      << QByteArray("Number5") << QByteArray("Percent") << "0.05";
  QTest::newRow("digit then clear")
      << QByteArray("Number5") << QByteArray("Cancel") << "0.";
  QTest::newRow("digit then clear entry")
      << QByteArray("Number5") << QByteArray("CancelEntry") << "0.";
}

void WindowAccessibilityTest::clickDescribesTheClickedButtonWithTheReadout() {
  QFETCH(QByteArray, first);
  QFETCH(QByteArray, second);
  QFETCH(QString, readout);
  QPushButton* a = Button(first.constData());
  QPushButton* b = Button(second.constData());
  QTest::mouseClick(a, Qt::LeftButton);
  QCOMPARE(a->accessibleDescription(), QString("5."));
  QCOMPARE(DescriptionChanges(a, 1), 1);
  QTest::mouseClick(b, Qt::LeftButton);
  QCOMPARE(b->accessibleDescription(), readout);
  QCOMPARE(DescriptionChanges(b, 1), 1);
  // The earlier button no longer carries a readout that has moved on.
  QVERIFY(a->accessibleDescription().isEmpty());
  QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(b);
  QCOMPARE(heard->text(QAccessible::Description), readout);
}

void WindowAccessibilityTest::anUnchangedReadoutIsAnnouncedAgain() {
  QTest::mouseClick(Button("Number5"), Qt::LeftButton);
  QPushButton* decimal = Button("Decimal");
  QTest::mouseClick(decimal, Qt::LeftButton);  // "5." stays "5."
  QTest::mouseClick(decimal, Qt::LeftButton);
  QCOMPARE(decimal->accessibleDescription(), QString("5."));
  QCOMPARE(DescriptionChanges(decimal, 2), 2);
}

QTEST_MAIN(WindowAccessibilityTest)
#include "WindowAccessibilityTest.moc"
