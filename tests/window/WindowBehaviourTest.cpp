// The window driven as a user drives it: clicks reach the engine with the
// buttons' captions, the readout and the separator button follow, the
// divide-by-zero notice blocks until dismissed, the keyboard does nothing
// but move the focus and press the focused button, and closing ends the run.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ControlTableRows.h"
#include "PlainLabel.h"
#include "ShownWindow.h"
#include "WhileNoticeIsUp.h"
#include "window/readout/ReadoutTail.h"

namespace {

// Works on its own copy because remove() edits the string in place. A button caption may carry "&"
// to mark its shortcut key, so "&OK" and "OK" compare equal after this.
QString Plain(QString text) { return text.remove('&'); }

}  // namespace

class WindowBehaviourTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void clicksDriveTheEngine_data();
  void clicksDriveTheEngine();
  void multiplicationPassesTheLetterX();
  void separatorFollowsTheLocale();
  void onlyCancelRewritesTheSeparatorButton_data();
  void onlyCancelRewritesTheSeparatorButton();
  void divisionByZeroShowsTheNoticeUntilDismissed();
  void clicksDuringTheNoticeChangeNothing();
  void pressesFromAnySourceDuringTheNoticeChangeNothing_data();
  void pressesFromAnySourceDuringTheNoticeChangeNothing();
  void aPressReleasedOffTheButtonChangesNothing();
  void typedKeysChangeNothing();
  void tabFollowsTheTabPlacesAndSpacePressesTheFocusedButton();
  void longReadoutShowsItsEnd();
  void readoutTailCutsOnCodePoints_data();
  void readoutTailCutsOnCodePoints();
  void closingTheWindowEndsTheEventLoop();  // last: it ends the loop

 private:
  QPushButton* Button(const QString& name) const {
    return window_.Button(name);
  }
  QString ReadoutCaption() const { return window_.Readout()->text(); }
  // Clicks go to the window as the platform delivers them, so that a modal
  // notice can block them.
  void Click(const QStringList& names) {
    for (const QString& name : names) {
      QPushButton* button = Button(name);
      QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        button->mapTo(window_.get(), button->rect().center()));
    }
  }

  calc::test::ShownWindow window_;
};

// Each row lists button object names in click order and the label's final text. A number being
// typed ends in the separator ("4."), while a computed result shows it only before decimals ("8",
// "2.5").
void WindowBehaviourTest::clicksDriveTheEngine_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QString>("readout");
  QTest::newRow("5 + 3 =") << QStringList{"Number5", "Operator1", "Number3",
                                          "Operator4"}
                           << "8";
  QTest::newRow("6 X 7 =") << QStringList{"Number6", "Operator2", "Number7",
                                          "Operator4"}
                           << "42";
  QTest::newRow("9 - 4 =") << QStringList{"Number9", "Operator3", "Number4",
                                          "Operator4"}
                           << "5";
  QTest::newRow("8 / 2 =") << QStringList{"Number8", "Operator0", "Number2",
                                          "Operator4"}
                           << "4";
  // The leading zero is expected to stay in the typed text.
  QTest::newRow("every digit")
      << QStringList{"Number0", "Number1", "Number2", "Number3", "Number4",
                     "Number5", "Number6", "Number7", "Number8", "Number9"}
      << "0123456789.";
  QTest::newRow("5 . 2 5") << QStringList{"Number5", "Decimal", "Number2",
                                          "Number5"}
                           << "5.25";
  QTest::newRow("250 %") << QStringList{"Number2", "Number5", "Number0",
                                        "Percent"}
                         << "2.5";
  // With nothing typed before it, Operator3 gives the sign; in the "9 - 4 =" row the same button
  // subtracts.
  QTest::newRow("- starts a negative number")
      << QStringList{"Operator3", "Number4"} << "-4.";
  // CE drops only the 3, so "5 +" still waits and 5 + 4 gives 9.
  QTest::newRow("CE keeps the sum")
      << QStringList{"Number5",     "Operator1", "Number3",
                     "CancelEntry", "Number4",   "Operator4"}
      << "9";
  // C drops "5 +" too, so = has nothing to compute and the 4 stays as typed, separator included.
  QTest::newRow("C clears it")
      << QStringList{"Number5", "Operator1", "Number3",
                     "Cancel",  "Number4",   "Operator4"}
      << "4.";
}

void WindowBehaviourTest::clicksDriveTheEngine() {
  QFETCH(QStringList, clicks);
  QFETCH(QString, readout);
  for (const QString& name : clicks) {
    Click({name});
    // The label mirrors the engine after every click, not only at the end.
    QCOMPARE(ReadoutCaption(),
             QString::fromStdString(window_->Engine().ReadoutText()));
  }
  // The loop proves only that label and engine agree; the row's literal text proves that what they
  // agree on is right.
  QCOMPARE(ReadoutCaption(), readout);
}

// The pending operator is the capital letter X, so a caption changed to a multiplication sign
// would fail here.
void WindowBehaviourTest::multiplicationPassesTheLetterX() {
  Click({"Number6", "Operator2"});
  QCOMPARE(window_->Engine().State().PendingOperator, std::string("X"));
}

void WindowBehaviourTest::separatorFollowsTheLocale() {
  window_.Open(",");
  QCOMPARE(Button("Decimal")->text(), QString(","));
  QCOMPARE(ReadoutCaption(), QString("0,"));
  Click({"Number1", "Number2", "Decimal", "Number5"});
  QCOMPARE(ReadoutCaption(), QString("12,5"));
  Click({"Cancel"});
  QCOMPARE(Button("Decimal")->text(), QString(","));
  QCOMPARE(ReadoutCaption(), QString("0,"));
}

void WindowBehaviourTest::onlyCancelRewritesTheSeparatorButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("caption");  // of Decimal afterwards
  for (const calc::test::ControlRow& row : calc::test::kControlRows) {
    if (QLatin1String(row.kind) != QLatin1String("push button")) continue;
    const bool cancel =
        QLatin1String(row.objectName) == QLatin1String("Cancel");
    QTest::newRow(row.objectName) << row.objectName << (cancel ? "," : "?");
  }
}

void WindowBehaviourTest::onlyCancelRewritesTheSeparatorButton() {
  QFETCH(QString, button);
  QFETCH(QString, caption);
  window_.Open(",");
  Button("Decimal")->setText("?");  // a mark that only a rewrite removes
  Click({button});
  QCOMPARE(Button("Decimal")->text(), caption);
}

void WindowBehaviourTest::divisionByZeroShowsTheNoticeUntilDismissed() {
  Click({"Number7", "Operator0", "Number0"});
  bool seen = false;
  // The handler is handed over before the click that raises the notice, because that click blocks
  // until the notice is dismissed. A failed check inside the lambda leaves only the lambda.
  WhileNoticeIsUp(window_.get(), [&](QMessageBox* notice) {
    seen = true;
    QCOMPARE(notice->text(), QString("Can't divide by zero"));
    QCOMPARE(notice->windowTitle(), QString("Calculator"));
    QCOMPARE(notice->icon(), QMessageBox::Warning);
    QCOMPARE(notice->buttons().size(), 1);
    QAbstractButton* ok = notice->button(QMessageBox::Ok);
    QVERIFY(ok != nullptr);
    QCOMPARE(Plain(ok->text()), QString("OK"));
    // Compared without Plain(): the name a screen reader speaks must itself be free of "&".
    QCOMPARE(ok->accessibleName(), QString("OK"));
    QVERIFY(notice->isModal());
    QCOMPARE(notice->parentWidget(), window_.get());
    // The window's white fore colour does not reach the notice's text.
    QVERIFY(notice->palette().color(QPalette::WindowText) != Qt::white);
    // The engine has not finished the press yet.
    QCOMPARE(ReadoutCaption(), QString("0."));
  });
  Click({"Operator4"});  // returns once the notice is dismissed
  // Without this, a notice that never appeared would skip all the checks in the handler and the
  // test could still pass.
  QVERIFY(seen);
  // The refused division puts the 7 back in place of the zero that was on show.
  QCOMPARE(ReadoutCaption(), QString("7."));
}

void WindowBehaviourTest::clicksDuringTheNoticeChangeNothing() {
  Click({"Number7", "Operator0", "Number0"});
  WhileNoticeIsUp(window_.get(), [&](QMessageBox*) {
    // These clicks go through the window, so the notice's modality is what holds them back. The 5
    // or the 9 getting through would show in the readout, and Cancel would drop the 7 from the
    // sum.
    Click({"Number5", "Cancel", "Number9"});
    QCOMPARE(ReadoutCaption(), QString("0."));
  });
  Click({"Operator4"});
  QCOMPARE(ReadoutCaption(), QString("7."));
  QCOMPARE(window_->Engine().State().PendingOperator, std::string("="));
}

// Ways to press a button that do not go through the window's modality: a
// screen reader's action, a call of click(), events sent straight to the
// button, a key press on it.
using Press = void (*)(QAbstractButton*);

// Each row holds a function pointer. The lambdas capture nothing and are converted to Press
// explicitly, because the value streamed into a row must have exactly the column's type.
void WindowBehaviourTest::
    pressesFromAnySourceDuringTheNoticeChangeNothing_data() {
  QTest::addColumn<Press>("press");
  QTest::newRow("accessibility action") << Press([](QAbstractButton* button) {
    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(button);
    heard->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // The action queues its click; deliver it as the event loop would.
    QCoreApplication::sendPostedEvents(button, QEvent::MetaCall);
  });
  // A press that an accessibility action would queue during the notice
  // arrives only once the notice is gone, when clicks are taken again: the
  // action must refuse it at once.
  QTest::newRow("accessibility action, left queued")
      << Press([](QAbstractButton* button) {
           QAccessible::queryAccessibleInterface(button)
               ->actionInterface()
               ->doAction(QAccessibleActionInterface::pressAction());
         });
  // click() runs the button's handlers directly, with no event that modality could filter.
  QTest::newRow("click()") << Press(
      [](QAbstractButton* button) { button->click(); });
  QTest::newRow("mouse events to the button")
      << Press([](QAbstractButton* button) {
           // This overload addresses the button itself, unlike Click(), which goes through the
           // window handle.
           QTest::mouseClick(button, Qt::LeftButton);
         });
  QTest::newRow("Space on the button") << Press(
      [](QAbstractButton* button) { QTest::keyClick(button, Qt::Key_Space); });
}

void WindowBehaviourTest::pressesFromAnySourceDuringTheNoticeChangeNothing() {
  QFETCH(Press, press);
  Click({"Number7", "Operator0", "Number0"});
  WhileNoticeIsUp(window_.get(), [&](QMessageBox*) {
    // Had these been taken, Cancel would have wiped the pending 7 and the second 5 would be left
    // on show, so the checks below would fail.
    for (const char* name : {"Number5", "Cancel", "Number5"}) {
      press(Button(name));
    }
    QCOMPARE(ReadoutCaption(), QString("0."));
  });
  Click({"Operator4"});
  QCoreApplication::processEvents();  // whatever was left queued
  // What the refused division leaves, untouched by the presses.
  QCOMPARE(ReadoutCaption(), QString("7."));
  QCOMPARE(window_->Engine().State().PendingOperator, std::string("="));
  // Taken again once the notice is gone.
  press(Button("Number5"));
  // The row that leaves its action queued has only posted its click by now; it reaches the button
  // when events are processed.
  QCoreApplication::processEvents();
  QCOMPARE(ReadoutCaption(), QString("5."));
}

// A button fires only if the release falls on it, and the button pressed keeps the mouse until the
// release, so neither 5 nor 6 may act.
void WindowBehaviourTest::aPressReleasedOffTheButtonChangesNothing() {
  QPushButton* five = Button("Number5");
  const QPoint on = five->mapTo(window_.get(), five->rect().center());
  const QPoint off = Button("Number6")->mapTo(
      window_.get(), Button("Number6")->rect().center());
  QTest::mousePress(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    on);
  QTest::mouseMove(window_->windowHandle(), off);
  QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      off);
  QCOMPARE(ReadoutCaption(), QString("0."));
  // The readout alone cannot settle this, since "0." is also what a typed zero shows; the entry
  // state tells the two apart.
  QCOMPARE(window_->Engine().State().Entry, calc::EntryState::NONE);
}

void WindowBehaviourTest::typedKeysChangeNothing() {
  QWidget* focused = QApplication::focusWidget();
  QCOMPARE(focused, Button("Number0"));
  QTest::keyClicks(focused, "123456789.,+-*xX/=%cC");
  QTest::keyClick(focused, Qt::Key_Return);
  QTest::keyClick(focused, Qt::Key_Enter);
  QTest::keyClick(focused, Qt::Key_Escape);
  QTest::keyClick(focused, Qt::Key_Delete);
  QTest::keyClick(focused, Qt::Key_Backspace);
  QCOMPARE(ReadoutCaption(), QString("0."));
  QCOMPARE(window_->Engine().State().Entry, calc::EntryState::NONE);
  QCOMPARE(QApplication::focusWidget(), focused);
}

void WindowBehaviourTest::
    tabFollowsTheTabPlacesAndSpacePressesTheFocusedButton() {
  // The buttons by their tab places, and round to the first again.
  std::vector<calc::test::ControlRow> buttons;
  for (const calc::test::ControlRow& row : calc::test::kControlRows) {
    if (QLatin1String(row.kind) == QLatin1String("push button"))
      buttons.push_back(row);
  }
  std::sort(buttons.begin(), buttons.end(),
            [](const auto& a, const auto& b) { return a.tab < b.tab; });
  QStringList order;
  for (const auto& row : buttons) order << row.objectName;
  order << order.front();
  for (int i = 0; i < order.size(); ++i) {
    QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // Now on "1": Space presses it and the focus stays.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(ReadoutCaption(), QString("1."));
  QCOMPARE(QApplication::focusWidget()->objectName(), QString("Number1"));
}

void WindowBehaviourTest::longReadoutShowsItsEnd() {
  // 100,000 digits through the buttons, cycling so that the start and the
  // end of the text differ.
  const QStringList digits{"Number1", "Number2", "Number3",
                           "Number4", "Number5", "Number6",
                           "Number7", "Number8", "Number9"};
  for (int i = 0; i < 100000; ++i) Button(digits[i % 9])->click();
  Button("Decimal")->click();
  Button("Number7")->click();

  const std::string& full = window_->Engine().ReadoutText();
  QCOMPARE(full.size(), std::size_t{100002});
  auto* readout = window_->findChild<QLabel*>("Readout");
  const QString shown = readout->text();
  QVERIFY(shown.size() < 1000);
  QVERIFY(QString::fromStdString(full).endsWith(shown));
  QVERIFY(shown.endsWith(".7"));
  QVERIFY(readout->fontMetrics().horizontalAdvance(shown) >
          readout->contentsRect().width() * 4);

  // What is seen is what the whole text would show: its end.
  QCOMPARE(
      calc::test::PlainLabelShowing(*readout, shown),
      calc::test::PlainLabelShowing(*readout, QString::fromStdString(full)));
}

void WindowBehaviourTest::readoutTailCutsOnCodePoints_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("tail");
  const int n = calc::kReadoutTailCodePoints;
  // Two short of the limit, so that a separator and a "1" in front make exactly n code points.
  const QString digits(n - 2, '9');
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("short, whole") << "12."
                                << "12.";
  QTest::newRow("exactly the tail") << QString(n, '5') << QString(n, '5');
  // The odd digit in front shows that the cut drops the start, not the end.
  QTest::newRow("one too many") << "1" + QString(n, '5') << QString(n, '5');
  QTest::newRow("negative, exactly the tail")
      << "-" + QString(n - 1, '5') << "-" + QString(n - 1, '5');
  // The sign counts towards the limit. If n were 4, "-125555" would become "-555": the sign and
  // the last three digits.
  QTest::newRow("negative, cut: its sign leads the end")
      << "-12" + QString(n, '5') << "-" + QString(n - 1, '5');
  // A separator of two (U+066B), three (U+2396) and four bytes (U+1D7D8)
  // standing where the cut falls.
  for (const QString& separator :
       {QString::fromUtf8("\u066B"), QString::fromUtf8("\u2396"),
        QString::fromUtf8("\U0001D7D8")}) {
    // The tail is n code points long and begins exactly at the second separator of the text.
    // Counting bytes would cut too late, and for the four-byte one, which takes two UTF-16 units
    // in a QString, so would counting QString's characters.
    const QString tail = separator + "1" + digits;
    QTest::newRow(qPrintable("cut at a separator of " +
                             QString::number(separator.toUtf8().size()) +
                             " bytes"))
        << "77" + separator + "8" + separator + "1" + digits << tail;
  }
}

void WindowBehaviourTest::readoutTailCutsOnCodePoints() {
  QFETCH(QString, text);
  QFETCH(QString, tail);
  const QByteArray utf8 = text.toUtf8();
  // The view only points into utf8, so the byte array is a named local that outlives the call.
  QCOMPARE(calc::ReadoutTail(std::string_view(utf8.data(), utf8.size())), tail);
}

void WindowBehaviourTest::closingTheWindowEndsTheEventLoop() {
  // Leaves a sum half entered, so closing is tested with an operator still pending.
  Click({"Number5", "Operator1"});
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  // Queued, so the close happens once exec() is running; a loop not yet started could not be ended
  // by it.
  QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
  // A loop that is still running after this long was not ended.
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
  // The exit code tells the two endings apart: 0 when closing the window ended the loop, 1 when
  // the five-second timer had to.
  QCOMPARE(QApplication::exec(), 0);
  QCOMPARE(lastClosed.count(), 1);
  // Closing only hides the window; window_ still owns it until cleanup().
  QVERIFY(!window_->isVisible());
}

QTEST_MAIN(WindowBehaviourTest)
#include "WindowBehaviourTest.moc"
