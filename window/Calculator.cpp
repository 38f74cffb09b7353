#include "window/Calculator.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QString>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "window/accessibility/CalculatorAccessibility.h"
#include "window/accessibility/HeardPress.h"
#include "window/controls/CalculatorControls.h"
#include "window/controls/Look.h"
#include "window/controls/Pictures.h"
#include "window/controls/ProgramPalette.h"
#include "window/controls/TwipsGeometry.h"
#include "window/desktop/FixedWindowState.h"
#include "window/desktop/OnScreenPlacement.h"
#include "window/desktop/ShowNotice.h"
#include "window/readout/ReadoutLabel.h"
#include "window/readout/ReadoutTail.h"

namespace calc {

Calculator::Calculator(NumberLocale locale, QWidget* parent)
    : QWidget(parent),
      engine_(
          [this](std::string_view message, std::string_view title, int style) {
            ShowNoticeHoldingOff(message, title, style);
          },
          std::move(locale)) {
  // Once for the program, before any control exists that Qt could ask it
  // about.
  static const bool factoryInstalled =
      (QAccessible::installFactory(&Calculator::AccessibleFor), true);
  Q_UNUSED(factoryInstalled);
  SetUpWindow();
  for (const ControlEntry& entry : kControls) {
    switch (entry.kind) {
      case ControlKind::Picture:
        logo_ = CreateLogo(this, entry);
        break;
      case ControlKind::Readout:
        readout_ = CreateReadout(this, entry);
        break;
      case ControlKind::Decimal:
        decimal_ = CreateButton(entry);
        break;
      default:
        CreateButton(entry);
        break;
    }
  }
  SetTabOrder();
  // Only the back colour is set: the window draws no text of its own, and a
  // white fore colour would reach the buttons' text. Set once the controls
  // exist, so that they share the window's palette (ProgramPalette.h).
  TakeProgramWindowColour(this, ToColor(kWindowBackColour));
  // With a screen reader already listening, Qt has made interfaces while the
  // controls were built, some before a control was of its own class, when
  // the factory could not yet tell what it is; these are replaced. Without
  // one, whatever Qt asks for comes from the factory, and the rest waits.
  if (QAccessible::isActive()) Expose();
  Load();
}

QAccessibleInterface* Calculator::AccessibleFor(const QString&,
                                                QObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* window = qobject_cast<Calculator*>(object)) {
    return MakeWindowAccessible(window);
  }
  if (qobject_cast<Calculator*>(object->parent()) == nullptr) return nullptr;
  if (auto* readout = qobject_cast<ReadoutLabel*>(object)) {
    return MakeReadoutAccessible(readout);
  }
  if (auto* button = qobject_cast<QPushButton*>(object)) {
    // The interface may outlive the window (the button can be taken out of
    // it) and is asked while the window is being destroyed: so it asks the
    // button for its window each time, which is a Calculator only while it
    // is whole.
    return MakeButtonAccessible(button, [button =
                                             QPointer<QPushButton>(button)] {
      const auto* owner =
          button ? qobject_cast<const Calculator*>(button->parent()) : nullptr;
      return owner != nullptr && owner->handlingPress_;
    });
  }
  // The window's one other label.
  if (auto* logo = qobject_cast<QLabel*>(object)) {
    return MakeLogoAccessible(logo);
  }
  return nullptr;  // the notice: as Qt makes it
}

void Calculator::Expose() {
  const auto expose = [](QObject* object) {
    ReplaceAccessible(object, AccessibleFor(QString(), object));
  };
  expose(this);
  expose(logo_);
  expose(readout_);
  for (QPushButton* button : buttons_) expose(button);
}

void Calculator::SetUpWindow() {
  setWindowTitle(QStringLiteral("Moravint Calculator"));
  setWindowIcon(CalculatorIcon());
  // A fixed frame with minimize and close but no maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The client area's place; a window manager may still put it elsewhere.
  setGeometry(ToPixels(kClientArea));
  setFixedSize(ToPixels(kClientArea).size());
  KeepOnScreen(this);
  KeepWindowStateNormal(this);

  QFont font = QApplication::font();
  font.setPointSizeF(kWindowFontPoints);
  font.setWeight(QFont::Bold);
  setFont(font);

  setAutoFillBackground(true);
}

QPushButton* Calculator::CreateButton(const ControlEntry& entry) {
  QPushButton* button = CreatePushButton(this, entry);
  buttons_.push_back(button);
  // On a click, not a press: a press released off the button is no click.
  connect(button, &QPushButton::clicked, this,
          [this, button, kind = entry.kind] { Click(kind, button); });
  return button;
}

void Calculator::SetTabOrder() {
  std::vector<const ControlEntry*> order;
  for (const ControlEntry& entry : kControls) order.push_back(&entry);
  std::sort(order.begin(), order.end(),
            [](const ControlEntry* a, const ControlEntry* b) {
              return a->tabPlace < b->tabPlace;
            });
  QWidget* previous = nullptr;
  for (const ControlEntry* entry : order) {
    auto* control = findChild<QWidget*>(QString::fromLatin1(entry->objectName),
                                        Qt::FindDirectChildrenOnly);
    if (control->focusPolicy() == Qt::NoFocus) continue;
    if (previous == nullptr) {
      control->setFocus();  // where the focus starts when the window shows
    } else {
      setTabOrder(previous, control);
    }
    previous = control;
  }
}

void Calculator::Load() {
  engine_.Initialize();
  ShowReadout();
  ShowDecimalSeparator();
}

void Calculator::Click(ControlKind kind, QAbstractButton* button) {
  // One press at a time: a press that arrives while the notice of another
  // is up is dropped, as the notice drops a mouse click.
  if (handlingPress_) return;
  const QScopedValueRollback<bool> pressing(handlingPress_, true);
  const QScopedValueRollback<bool> refused(noticeShownInPress_, false);
  const std::string caption = button->text().toStdString();
  const QString shownBefore = readout_->text();
  Dispatch(kind, caption);
  ShowReadout();
  if (kind == ControlKind::Cancel) ShowDecimalSeparator();
  // Once the captions are final, so that what is heard is what is shown.
  TellPress(readout_, {kind, caption, shownBefore, engine_.ReadoutText(),
                       engine_.DecimalSeparator(),
                       engine_.NegativeNumberBegun(), noticeShownInPress_});
}

void Calculator::Dispatch(ControlKind kind, std::string_view caption) {
  switch (kind) {
    case ControlKind::Number:
      engine_.PressDigit(caption);
      break;
    case ControlKind::Operator:
      engine_.PressOperator(caption);
      break;
    case ControlKind::Decimal:
      engine_.PressDecimal();
      break;
    case ControlKind::Percent:
      engine_.PressPercent();
      break;
    case ControlKind::Cancel:
      engine_.ClearAll();
      break;
    case ControlKind::CancelEntry:
      engine_.ClearEntry();
      break;
    case ControlKind::Picture:
    case ControlKind::Readout:
      break;  // not buttons
  }
}

void Calculator::ShowNoticeHoldingOff(std::string_view message,
                                      std::string_view title, int style) {
  // The notice blocks the mouse and the keyboard; the buttons also tell a
  // screen reader that they take no press until it is dismissed.
  noticeShownInPress_ = true;
  for (QPushButton* button : buttons_) ReportAvailability(button);
  ShowNotice(this, message, title, style);
  // Still within the press: the buttons stay unavailable until it ends.
  QMetaObject::invokeMethod(
      this,
      [this] {
        for (QPushButton* button : buttons_) ReportAvailability(button);
      },
      Qt::QueuedConnection);
}

void Calculator::ShowReadout() {
  ShowReadoutText(readout_, engine_.ReadoutText());
}

void Calculator::ShowDecimalSeparator() {
  decimal_->setText(QString::fromUtf8(engine_.DecimalSeparator()));
}

}  // namespace calc
