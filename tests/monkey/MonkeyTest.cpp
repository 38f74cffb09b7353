// Ten thousand random clicks on the nineteen buttons of the real window.
// After every click the readout label must show what a second engine, fed
// the same presses directly, holds; each divide-by-zero notice is dismissed
// as soon as it is up and counted against the notices that engine asked for.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ControlTableRows.h"
#include "PressKey.h"
#include "engine/CalculatorEngine.h"
#include "window/Calculator.h"

namespace {

constexpr int kClicks = 10'000;
// mt19937 is the same sequence under every standard library; taking it
// modulo 19 (rather than a distribution, whose output is left to the
// library) keeps the clicks reproducible wherever the test is built.
constexpr std::uint32_t kSeed = 20261222;

// The nineteen buttons as the window lays them out, each with the key that
// presses the same engine operation.
struct Button {
  const char* objectName;
  const calc::test::Key* key;
};

std::vector<Button> Buttons() {
  std::vector<Button> buttons;
  for (const calc::test::ControlRow& control : calc::test::kControlRows) {
    if (std::string_view(control.kind) != "push button") continue;
    buttons.push_back(
        {control.objectName, calc::test::FindKey(control.caption)});
  }
  return buttons;
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// More characters than the readout can show at any size it draws them in:
// it is 200 pixels wide.
constexpr int kMoreThanCanBeSeen = 100;

// Why the label's text is not what a user must be able to see of the
// engine's readout, or an empty text where it is: the readout itself while
// it is short, and otherwise at least its sign and more of its end than the
// label can show.
QString WhyNotShowing(const QString& shown, const std::string& readout) {
  const QString whole = FromUtf8(readout);
  const QString sign = whole.startsWith('-') ? "-" : "";
  if (!shown.startsWith(sign)) return "the sign is lost";
  const QString end = shown.mid(sign.size());
  if (!whole.endsWith(end)) return "not the readout's end";
  if (end.size() <
      std::min<qsizetype>(kMoreThanCanBeSeen, whole.size() - sign.size())) {
    return "too little of the readout's end";
  }
  return {};
}

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void RandomClicksMatchTheEngine_data() {
    QTest::addColumn<QString>("separator");
    QTest::newRow("point") << QStringLiteral(".");
    QTest::newRow("comma") << QStringLiteral(",");
  }

  void RandomClicksMatchTheEngine() {
    QFETCH(QString, separator);
    const std::string sep = separator.toStdString();
    calc::Calculator window{calc::NumberLocale(sep)};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    int asked = 0;
    calc::CalculatorEngine mirror(
        [&asked](std::string_view, std::string_view, int) { ++asked; },
        calc::NumberLocale(sep));
    mirror.Initialize();

    auto* readout = window.findChild<QLabel*>(QStringLiteral("Readout"));
    QVERIFY(readout != nullptr);
    auto* decimal = window.findChild<QPushButton*>(QStringLiteral("Decimal"));
    QVERIFY(decimal != nullptr);
    const std::vector<Button> buttons = Buttons();
    QCOMPARE(buttons.size(), calc::test::kKeys.size());
    std::vector<QPushButton*> clickable;
    for (const Button& button : buttons) {
      QVERIFY2(button.key != nullptr, button.objectName);
      clickable.push_back(window.findChild<QPushButton*>(button.objectName));
      QVERIFY2(clickable.back() != nullptr, button.objectName);
    }

    // Dismisses the notice while its nested loop runs, noting what it saw.
    int seen = 0;
    bool noticeAsExpected = true;
    QString captionBeforeClick;
    QTimer dismiss;
    connect(&dismiss, &QTimer::timeout, &dismiss, [&] {
      auto* notice =
          qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (notice == nullptr || !notice->isVisible()) return;
      ++seen;
      noticeAsExpected = noticeAsExpected &&
                         notice->text() == "Can't divide by zero" &&
                         notice->windowTitle() == "Calculator" &&
                         notice->icon() == QMessageBox::Warning &&
                         notice->buttons().size() == 1 &&
                         readout->text() == captionBeforeClick;
      notice->button(QMessageBox::Ok)->click();
    });
    dismiss.start(0);

    std::mt19937 random(kSeed);
    QString pressed;
    for (int click = 0; click < kClicks; ++click) {
      const std::size_t which = random() % buttons.size();
      // The last presses name the failure; the whole run is reproducible
      // from the seed.
      pressed = (pressed + ' ' + buttons[which].objectName).right(300);
      captionBeforeClick = readout->text();
      QTest::mouseClick(clickable[which], Qt::LeftButton);
      calc::test::PressKey(mirror, *buttons[which].key);

      const std::string& expected = mirror.ReadoutText();
      const QString where =
          QStringLiteral("click %1, after ...%2").arg(click).arg(pressed);
      QVERIFY2(window.Engine().ReadoutText() == expected, qPrintable(where));
      const QString wrong = WhyNotShowing(readout->text(), expected);
      QVERIFY2(wrong.isEmpty(),
               qPrintable(where + " shows " + readout->text() + ": " + wrong));
      QVERIFY2(decimal->text() == separator, qPrintable(where));
      QVERIFY2(seen == asked, qPrintable(where + " notices differ"));
      QVERIFY2(noticeAsExpected, qPrintable(where + " notice"));
    }
    qInfo("%d clicks, %d notices", kClicks, seen);
    QVERIFY2(seen > 0, "the seed should reach a division by zero");
  }
};

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
