// What a screen reader gets from the window: a frame titled as the window,
// names that say what each button does (its caption where it has none),
// the readout heard as its text, after each click the new readout
// announced once through the notification of the readout's status bar and
// nowhere else, the status bar told of each new readout and giving it as
// text, presses after a refused division heard as before it, the notice's
// message once in the listener's language, and buttons that report
// themselves as unavailable while the divide-by-zero notice is up, asking
// nothing of a window that is gone.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>
#include <vector>

#include "SwitchAccessibilityOn.h"
#include "WhileNoticeIsUp.h"
#include "window/Calculator.h"
#include "window/accessibility/SpokenLanguage.h"

namespace {

// An event as a screen reader would take it in: what it is about and the
// name that the object had at that moment.
struct Heard {
  QAccessibleInterface* about;
  QAccessible::Role role;
  QAccessible::Event type;
  QString name;
};

std::vector<Heard>* recorded = nullptr;

// What a screen reader that keeps the states events announce believes of
// each object's availability. Qt's AT-SPI bridge sends, for a state change
// marked "disabled", the state it reads at that moment; a client keeps it
// until the next such event. An event sent while the state is not yet what
// it will be, or with no changed state marked, leaves the client wrong.
QHash<QAccessibleInterface*, bool>* believedDisabled = nullptr;

void Record(QAccessibleEvent* event) {
  if (believedDisabled != nullptr &&
      event->type() == QAccessible::StateChanged &&
      static_cast<QAccessibleStateChangeEvent*>(event)
          ->changedStates()
          .disabled) {
    QAccessibleInterface* about = event->accessibleInterface();
    if (about != nullptr) (*believedDisabled)[about] = about->state().disabled;
  }
  if (recorded == nullptr) return;
  QAccessibleInterface* about = event->accessibleInterface();
  QString name = about ? about->text(QAccessible::Name) : QString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // An announcement is heard as the text it carries, whatever the name of
  // the object that sends it.
  if (event->type() == QAccessible::Announcement) {
    name = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
  }
#endif
  recorded->push_back({about, about ? about->role() : QAccessible::NoRole,
                       event->type(), name});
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
    events_.clear();
  }
  void cleanup() {
    recorded = nullptr;
    window_.reset();
  }

  void windowIsAFrameNamedByItsTitle();
  void readoutIsHeardAsItsTextThroughEachPart();
  void eachPressKeepsWhatItAnnounced();
  void clickAnnouncesTheNewReadoutOnce_data();
  void clickAnnouncesTheNewReadoutOnce();
  void readoutCaptionIsSetOncePerClick_data();
  void readoutCaptionIsSetOncePerClick();
  void buttonsAreUnavailableWhileTheNoticeIsUp();
  void aClientThatKeepsAnnouncedStatesSeesEachChange();
  void readoutAfterTheNoticeIsHeardOnce_data();
  void readoutAfterTheNoticeIsHeardOnce();
  void noticeIsHeardOnceInTheUserLanguage_data();
  void noticeIsHeardOnceInTheUserLanguage();
  void statusBarIsToldOfEachNewReadout();
  void pressesAfterARefusedDivisionAreHeardAsBefore();
  void aButtonTakenOutOfTheWindowOutlivesIt();
  void buttonIsNamedByItsCaptionAsTheEngineGetsIt();

 private:
  QPushButton* Button(const QString& name) const {
    auto* button = window_->findChild<QPushButton*>(name);
    if (button == nullptr) qFatal("no button %s", qPrintable(name));
    return button;
  }
  QLabel* Readout() const { return window_->findChild<QLabel*>("Readout"); }
  static QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  // The readout's status bar and the notification inside it.
  QAccessibleInterface* StatusBar() const {
    QAccessibleInterface* readout = Of(Readout());
    return readout->childCount() == 1 ? readout->child(0) : nullptr;
  }
  QAccessibleInterface* Announcement() const {
    QAccessibleInterface* bar = StatusBar();
    return bar != nullptr && bar->childCount() == 1 ? bar->child(0) : nullptr;
  }
  // What a screen reader speaks as announcements since `from`: the name of
  // a notification each time one is shown, and the text of each
  // announcement (Qt 6.8 and later) from any object.
  QStringList Announced(std::size_t from) const {
    QStringList heard;
    for (std::size_t i = from; i < events_.size(); ++i) {
      const Heard& event = events_[i];
      const bool shown = event.role == QAccessible::Notification &&
                         event.type == QAccessible::ObjectShow;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
      const bool announced = event.type == QAccessible::Announcement;
#else
      const bool announced = false;
#endif
      if (shown || announced) heard << event.name;
    }
    return heard;
  }
  // The names heard with events of `type` about `about` since `from`.
  QStringList NamesHeard(QAccessibleInterface* about, QAccessible::Event type,
                         std::size_t from = 0) const {
    QStringList names;
    for (std::size_t i = from; i < events_.size(); ++i) {
      if (events_[i].about == about && events_[i].type == type) {
        names << events_[i].name;
      }
    }
    return names;
  }

  std::unique_ptr<calc::Calculator> window_;
  std::vector<Heard> events_;
  bool eventsSent_ = false;
};

void WindowAccessibilityTest::windowIsAFrameNamedByItsTitle() {
  // A frame, not a filler: a screen reader speaks a frame's title on demand.
  QAccessibleInterface* window = Of(window_.get());
  QCOMPARE(window->role(), QAccessible::Window);
  QCOMPARE(window->text(QAccessible::Name), QString("Moravint Calculator"));
}

void WindowAccessibilityTest::readoutIsHeardAsItsTextThroughEachPart() {
  QAccessibleInterface* readout = Of(Readout());
  QCOMPARE(readout->role(), QAccessible::StaticText);
  QAccessibleInterface* bar = StatusBar();
  QVERIFY(bar != nullptr);
  QCOMPARE(bar->role(), QAccessible::StatusBar);
  QCOMPARE(bar->parent(), readout);
  QCOMPARE(readout->indexOfChild(bar), 0);
  QVERIFY(!bar->state().invisible);  // the status bar is on screen
  for (QAccessibleInterface* heard : {readout, bar}) {
    QCOMPARE(heard->text(QAccessible::Name), QString("0."));
  }
  QTest::mouseClick(Button("Number4"), Qt::LeftButton);
  // The press's notification, in the status bar. It is only heard, so
  // that what is on screen holds the readout once.
  QAccessibleInterface* announcement = Announcement();
  QVERIFY(announcement != nullptr);
  QCOMPARE(announcement->role(), QAccessible::Notification);
  QCOMPARE(announcement->parent(), bar);
  QCOMPARE(bar->indexOfChild(announcement), 0);
  QCOMPARE(announcement->rect(), readout->rect());
  QVERIFY(announcement->isValid());
  QVERIFY(announcement->state().invisible);
  for (QAccessibleInterface* heard : {readout, bar}) {
    QCOMPARE(heard->text(QAccessible::Name), QString("4."));
  }
  QCOMPARE(announcement->text(QAccessible::Name), QString("4"));
  // A name set on the label (a summary of a very long readout) is what is
  // heard in place of its text; the notification keeps what it said.
  Readout()->setAccessibleName("four");
  for (QAccessibleInterface* heard : {readout, bar}) {
    QCOMPARE(heard->text(QAccessible::Name), QString("four"));
  }
  QCOMPARE(announcement->text(QAccessible::Name), QString("4"));
}

void WindowAccessibilityTest::eachPressKeepsWhatItAnnounced() {
  // A screen reader reads a notification when it comes to the event, which
  // may be after later presses: each keeps the readout of its own press.
  QList<QAccessibleInterface*> notifications;
  for (const char* name : {"Number1", "Number2", "Number3"}) {
    Button(name)->click();
    notifications << Announcement();
  }
  QStringList said;
  for (QAccessibleInterface* notification : notifications) {
    said << notification->text(QAccessible::Name);
  }
  QCOMPARE(said, (QStringList{"1", "12", "123"}));
  QCOMPARE(
      QSet<QAccessibleInterface*>(notifications.begin(), notifications.end())
          .size(),
      3);
  // The newest alone is in the status bar.
  QCOMPARE(StatusBar()->childCount(), 1);
  QCOMPARE(StatusBar()->child(0), notifications.back());
  // Old ones go, so that a long session does not pile them up.
  const QAccessible::Id first = QAccessible::uniqueId(notifications.front());
  for (int i = 0; i < 40; ++i) Button("Number5")->click();
  QCOMPARE(QAccessible::accessibleInterface(first), nullptr);
}

void WindowAccessibilityTest::clickAnnouncesTheNewReadoutOnce_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QStringList>("heard");  // once per click
  QTest::newRow("5 + 3 =") << QStringList{"Number5", "Operator1", "Number3",
                                          "Operator4"}
                           << QStringList{"5", "plus", "3", "equals 8"};
  QTest::newRow("an operator that evaluates says the result first")
      << QStringList{"Number5",   "Operator1", "Number3",
                     "Operator2", "Number2",   "Operator0"}
      << QStringList{"5", "plus", "3", "8, times", "2", "16, divided by"};
  QTest::newRow("= again") << QStringList{"Number2", "Operator1", "Number2",
                                          "Operator4", "Operator4"}
                           << QStringList{"2", "plus", "2", "equals 4",
                                          "equals 4"};
  QTest::newRow("a minus that starts a negative number")
      << QStringList{"Number5", "Operator2", "Operator3", "Number3",
                     "Operator4"}
      << QStringList{"5", "times", "minus", "minus 3", "equals minus 15"};
  QTest::newRow("the separator, pressed twice")
      << QStringList{"Number1", "Number2", "Decimal",
                     "Decimal", "Number5", "Decimal"}
      << QStringList{"1", "12", "12 point", "12 point", "12.5", "12.5"};
  QTest::newRow("percent, clear entry, clear")
      << QStringList{"Number5", "Percent", "CancelEntry", "Cancel"}
      << QStringList{"5", "percent, 0.05", "0", "0"};
}

void WindowAccessibilityTest::clickAnnouncesTheNewReadoutOnce() {
  if (!eventsSent_) QSKIP("accessibility is off: no events to check");
  QFETCH(QStringList, clicks);
  QFETCH(QStringList, heard);
  for (int i = 0; i < clicks.size(); ++i) {
    const std::size_t from = events_.size();
    QTest::mouseClick(Button(clicks[i]), Qt::LeftButton);
    QCOMPARE(Announced(from), QStringList{heard[i]});
  }
  // Nor does any button carry the readout: a screen reader reads a button's
  // description when it takes the focus, which would say a readout again.
  for (QPushButton* button : window_->findChildren<QPushButton*>()) {
    QVERIFY2(Of(button)->text(QAccessible::Description).isEmpty(),
             qPrintable(button->objectName()));
  }
}

void WindowAccessibilityTest::readoutCaptionIsSetOncePerClick_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QStringList>("named");  // the readout's name changes
  QTest::newRow("digit") << QStringList{"Number5"} << QStringList{"5."};
  QTest::newRow("result") << QStringList{"Number5", "Operator1", "Number3",
                                         "Operator4"}
                          << QStringList{"5.", "3.", "8"};
  QTest::newRow("clear, which also sets the separator button")
      << QStringList{"Number5", "Cancel"} << QStringList{"5.", "0."};
  QTest::newRow("percent") << QStringList{"Number5", "Percent"}
                           << QStringList{"5.", "0.05"};
  // An unchanged readout is not set through another text on the way.
  QTest::newRow("unchanged")
      << QStringList{"Number5", "Decimal"} << QStringList{"5."};
}

void WindowAccessibilityTest::readoutCaptionIsSetOncePerClick() {
  if (!eventsSent_) QSKIP("accessibility is off: no events to check");
  QFETCH(QStringList, clicks);
  QFETCH(QStringList, named);
  for (const QString& name : clicks) {
    QTest::mouseClick(Button(name), Qt::LeftButton);
  }
  QCOMPARE(NamesHeard(Of(Readout()), QAccessible::NameChanged), named);
}

void WindowAccessibilityTest::buttonsAreUnavailableWhileTheNoticeIsUp() {
  for (const char* name : {"Number7", "Operator0", "Number0"}) {
    QTest::mouseClick(Button(name), Qt::LeftButton);
  }
  QList<QPushButton*> buttons = window_->findChildren<QPushButton*>();
  QCOMPARE(buttons.size(), 19);
  bool seen = false;
  std::size_t noticeEvents = 0;
  WhileNoticeIsUp(window_.get(), [&](QMessageBox*) {
    seen = true;
    noticeEvents = events_.size();
    for (QPushButton* button : buttons) {
      QVERIFY2(Of(button)->state().disabled, qPrintable(button->objectName()));
    }
  });
  QTest::mouseClick(Button("Operator4"), Qt::LeftButton);
  QVERIFY(seen);
  QCoreApplication::processEvents();  // the report that the press is over
  for (QPushButton* button : buttons) {
    QVERIFY2(!Of(button)->state().disabled, qPrintable(button->objectName()));
    if (eventsSent_) {
      // Told once on the way into the notice and once on the way out.
      QCOMPARE(NamesHeard(Of(button), QAccessible::StateChanged).size(), 2);
      QCOMPARE(NamesHeard(Of(button), QAccessible::StateChanged, noticeEvents)
                   .size(),
               1);
    }
  }
}

void WindowAccessibilityTest::aClientThatKeepsAnnouncedStatesSeesEachChange() {
  if (!eventsSent_) QSKIP("accessibility is off: no events to check");
  QHash<QAccessibleInterface*, bool> believed;
  believedDisabled = &believed;
  const QList<QPushButton*> buttons = window_->findChildren<QPushButton*>();
  QCOMPARE(buttons.size(), 19);
  auto believes = [&](bool disabled) {
    QStringList wrong;
    for (QPushButton* button : buttons) {
      // A button never reported on is believed available, as at start.
      if (believed.value(Of(button), false) != disabled) {
        wrong << button->objectName();
      }
    }
    return wrong;
  };
  for (int round = 0; round < 2; ++round) {  // into the notice and out, twice
    for (const char* name : {"Number7", "Operator0", "Number0"}) {
      Button(name)->click();
    }
    QStringList wrongUnderTheNotice;
    WhileNoticeIsUp(window_.get(), [&](QMessageBox*) {
      wrongUnderTheNotice = believes(true);
    });
    Button("Operator4")->click();  // returns once the notice is dismissed
    QCoreApplication::processEvents();
    QCOMPARE(wrongUnderTheNotice, QStringList{});
    QCOMPARE(believes(false), QStringList{});
  }
  believedDisabled = nullptr;
}

void WindowAccessibilityTest::readoutAfterTheNoticeIsHeardOnce_data() {
  QTest::addColumn<bool>("focusOnEquals");
  // Whether the focus comes back to "=" when the notice closes (a click or
  // a key) or stays elsewhere (an accessibility action), the readout is
  // heard through the notification alone.
  QTest::newRow("= has the focus") << true;
  QTest::newRow("= pressed without the focus") << false;
}

void WindowAccessibilityTest::readoutAfterTheNoticeIsHeardOnce() {
  if (!eventsSent_) QSKIP("accessibility is off: no events to check");
  QFETCH(bool, focusOnEquals);
  for (const char* name : {"Number7", "Operator0", "Number0"}) {
    Button(name)->click();
  }
  QPushButton* equals = Button("Operator4");
  (focusOnEquals ? equals : Button("Number0"))->setFocus();
  const std::size_t from = events_.size();
  // A listener hears the notice out before dismissing it: the message is
  // announced once the notice is active, or after a moment if it never is.
  WhileNoticeIsUp(window_.get(), [this, from](QMessageBox*) {
    QTRY_VERIFY_WITH_TIMEOUT(
        Announced(from).contains(QStringLiteral("Can't divide by zero")), 5000);
  });
  equals->click();  // returns once the notice is dismissed
  // The notice's message, then, as the refused division gave no result,
  // the readout alone.
  QCOMPARE(Announced(from), (QStringList{"Can't divide by zero", "7"}));
  QVERIFY(Of(equals)->text(QAccessible::Description).isEmpty());
}

void WindowAccessibilityTest::noticeIsHeardOnceInTheUserLanguage_data() {
  QTest::addColumn<QString>("language");  // "" for English, the source
  QTest::addColumn<QString>("message");   // as a listener hears it
  QTest::addColumn<QString>("ok");
  QTest::newRow("English") << ""
                           << "Can't divide by zero"
                           << "OK";
  QTest::newRow("German") << "de"
                          << "Division durch null nicht möglich"
                          << "OK";
  QTest::newRow("French") << "fr"
                          << "Impossible de diviser par zéro"
                          << "OK";
  QTest::newRow("Russian") << "ru"
                           << "Деление на ноль невозможно"
                           << "ОК";
}

void WindowAccessibilityTest::noticeIsHeardOnceInTheUserLanguage() {
  QFETCH(QString, language);
  QFETCH(QString, message);
  QFETCH(QString, ok);
  QTranslator translator;
  if (!language.isEmpty()) {
    QVERIFY(calc::LoadSpokenLanguage(translator, {language}));
    QVERIFY(QCoreApplication::installTranslator(&translator));
  }
  for (const char* name : {"Number7", "Operator0", "Number0"}) {
    Button(name)->click();
  }
  QString shown;
  QStringList said;  // every name and description a screen reader reads
  QString okName;
  const std::size_t from = events_.size();
  WhileNoticeIsUp(window_.get(), [&](QMessageBox* notice) {
    // Heard out before it is dismissed, as a listener would.
    if (eventsSent_) {
      QTRY_VERIFY_WITH_TIMEOUT(Announced(from).contains(message), 5000);
    }
    shown = notice->text();
    okName = Of(notice->button(QMessageBox::Ok))->text(QAccessible::Name);
    std::function<void(QAccessibleInterface*)> walk =
        [&](QAccessibleInterface* part) {
          for (int i = 0; i < part->childCount(); ++i) {
            QAccessibleInterface* child = part->child(i);
            said << child->text(QAccessible::Name)
                 << child->text(QAccessible::Description);
            walk(child);
          }
        };
    walk(Of(notice));
  });
  Button("Operator4")->click();
  QCoreApplication::removeTranslator(&translator);
  QCOMPARE(shown, QString("Can't divide by zero"));  // shown as ever
  QCOMPARE(said.count(message), 1);
  // Announced too, once, so that it is heard however a screen reader came
  // to the notice; the label that holds it labels the button, so that it
  // is not read again as the alert's own text.
  if (eventsSent_) QCOMPARE(Announced(from).count(message), 1);
  if (!language.isEmpty()) {
    QVERIFY2(!said.join(' ').contains("divide"), qPrintable(said.join('|')));
  }
  QCOMPARE(okName, ok);
}

void WindowAccessibilityTest::statusBarIsToldOfEachNewReadout() {
  if (!eventsSent_) QSKIP("accessibility is off: no events to check");
  // A screen reader that keeps names reads the status bar on demand as it
  // was last told: it must be told of each change, once, with the readout
  // it now holds, and not of a press that left the readout as it was.
  QAccessibleInterface* bar = StatusBar();
  const std::size_t from = events_.size();
  for (const char* name :
       {"Number1", "Number2", "Decimal", "Decimal", "Number5", "Operator2",
        "Number4", "Operator4", "Cancel", "Cancel"}) {
    Button(name)->click();
  }
  QCOMPARE(NamesHeard(bar, QAccessible::NameChanged, from),
           (QStringList{"1.", "12.", "12.5", "4.", "50", "0."}));
  // A long typed number is read on demand as the number itself.
  for (int i = 0; i < 17; ++i) Button("Number9")->click();
  const QString seventeen = QString(17, '9') + '.';
  QCOMPARE(bar->text(QAccessible::Name), seventeen);
  QCOMPARE(Of(Readout())->text(QAccessible::Name), seventeen);
  // As text, too, which a screen reader reads afresh each time.
  QAccessibleTextInterface* text = bar->textInterface();
  QVERIFY(text != nullptr);
  QCOMPARE(text->text(0, text->characterCount()), seventeen);
  QCOMPARE(NamesHeard(bar, QAccessible::NameChanged).constLast(), seventeen);
  QCOMPARE(Announced(events_.size() - 1),
           QStringList{"17 digits, ending 9 9 9 9 9 9"});
  // Past what the label keeps, the end of the number, marked as only its
  // end; each character is one of its last, none lost or added.
  for (int i = 0; i < 400; ++i) Button("Number7")->click();
  const QString end = bar->text(QAccessible::Name);
  QVERIFY2(end.startsWith(QChar(0x2026)), qPrintable(end.left(8)));
  QCOMPARE(end.mid(1), QString(end.size() - 2, '7') + '.');
  QVERIFY2(end.size() > 200 && end.size() < 300, qPrintable(end.left(8)));
  Button("Cancel")->click();
  QCOMPARE(bar->text(QAccessible::Name), QString("0."));
}

void WindowAccessibilityTest::pressesAfterARefusedDivisionAreHeardAsBefore() {
  if (!eventsSent_) QSKIP("accessibility is off: no events to check");
  // The same presses before a refused division and after it are heard
  // alike: the notice leaves nothing behind in what is said.
  const QStringList presses{"Number6",   "Operator1", "Number2",
                            "Operator2", "Number3",   "Operator4",
                            "Operator3", "Number4",   "Operator4"};
  const QStringList heard{"6",         "plus",  "2", "8, times", "3",
                          "equals 24", "minus", "4", "equals 20"};
  const auto hear = [&] {
    QStringList said;
    for (const QString& name : presses) {
      const std::size_t from = events_.size();
      Button(name)->click();
      said << Announced(from);
    }
    return said;
  };
  QCOMPARE(hear(), heard);
  for (const char* name : {"Cancel", "Number7", "Operator0", "Number0"}) {
    Button(name)->click();
  }
  WhileNoticeIsUp(window_.get(), [](QMessageBox*) {});
  Button("Operator4")->click();  // refused
  Button("Cancel")->click();
  QCOMPARE(hear(), heard);
}

void WindowAccessibilityTest::aButtonTakenOutOfTheWindowOutlivesIt() {
  // A button's interface asks whether the window takes presses; once the
  // button is out of the window, and the window gone, it must not ask the
  // window that was.
  QPointer<QPushButton> button = Button("Number5");
  QAccessibleInterface* heard = Of(button);
  QVERIFY(!heard->state().disabled);
  button->setParent(nullptr);
  window_.reset();
  QVERIFY(!heard->state().disabled);
  QCOMPARE(heard->text(QAccessible::Name), QString("five"));
  delete button.data();
}

void WindowAccessibilityTest::buttonIsNamedByItsCaptionAsTheEngineGetsIt() {
  // A caption is literal text: the engine gets it as it stands, so a
  // button without a name of its own is heard as that same text, and no
  // caption holds the "&" that would make a mnemonic of it.
  for (QPushButton* button : window_->findChildren<QPushButton*>()) {
    const QString caption = button->text();
    QVERIFY2(!caption.contains('&'), qPrintable(button->objectName()));
    const QString name = button->accessibleName();
    button->setAccessibleName(QString());
    QCOMPARE(Of(button)->text(QAccessible::Name), caption);
    button->setAccessibleName(name);
  }
}

QTEST_MAIN(WindowAccessibilityTest)
#include "WindowAccessibilityTest.moc"
