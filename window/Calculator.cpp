#include "window/Calculator.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "window/CalculatorControls.h"
#include "window/ReadoutTail.h"
#include "window/ShowNotice.h"
#include "window/TwipsGeometry.h"

namespace calc {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Calculator::Calculator(NumberLocale locale, QWidget* parent)
    : QWidget(parent),
      engine_([this](std::string_view message, std::string_view title,
                     int style) { ShowNotice(this, message, title, style); },
              std::move(locale)) {
  SetUpWindow();
  for (const ControlEntry& entry : kControls) {
    switch (entry.kind) {
      case ControlKind::Picture:
        CreateLogo(this, entry);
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
  Load();
}

void Calculator::SetUpWindow() {
  setWindowTitle(QStringLiteral("Moravint Calculator"));
  setWindowIcon(QIcon(QStringLiteral(":/images/calculator.ico")));
  // A fixed frame with minimize and close but no maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The client area's place; a window manager may still put it elsewhere.
  setGeometry(ToPixels(kClientArea));
  setFixedSize(ToPixels(kClientArea).size());

  // The form's "System" face does not exist here; the desktop's interface
  // face stands in at the form's size and weight. The buttons inherit it.
  QFont font = QApplication::font();
  font.setPointSizeF(9.75);
  font.setWeight(QFont::Bold);
  setFont(font);

  // Only the back colour is set. The form's white fore colour is never drawn
  // by the window itself, and setting it would reach the buttons' text.
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
}

QPushButton* Calculator::CreateButton(const ControlEntry& entry) {
  QPushButton* button = CreatePushButton(this, entry);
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
  decimal_->setText(FromUtf8(engine_.DecimalSeparator()));
}

void Calculator::Click(ControlKind kind, QAbstractButton* button) {
  switch (kind) {
    case ControlKind::Number:
      engine_.PressDigit(button->text().toStdString());
      break;
    case ControlKind::Operator:
      engine_.PressOperator(button->text().toStdString());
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
      return;  // not buttons
  }
  ShowReadout();
  if (kind == ControlKind::Cancel) {
    decimal_->setText(FromUtf8(engine_.DecimalSeparator()));
  }
  Announce(button);
}

void Calculator::ShowReadout() {
  ShowReadoutText(readout_, engine_.ReadoutText());
}

void Calculator::Announce(QAbstractButton* button) {
  // The focus stays on the clicked button, so a screen reader hears the new
  // readout as a change of that button's description. The previous button
  // loses its description, or tabbing back to it would read a stale result.
  if (announcer_ != nullptr && announcer_ != button) {
    announcer_->setAccessibleDescription(QString());
  }
  announcer_ = button;
  const QString text = readout_->text();
  if (button->accessibleDescription() == text) {
    // An unchanged readout is still news to the listener ("=" again, "0"
    // on "0."), but setting the same text raises no event.
    QAccessibleEvent event(button, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  } else {
    button->setAccessibleDescription(text);
  }
}

}  // namespace calc
