// Calculator: the program's one window. It mirrors the engine's readout,
// turns every button click into exactly one engine operation and shows the
// notice the engine asks for. All calculator state lives in the engine.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>
#include <vector>

#include "engine/CalculatorEngine.h"
#include "window/controls/ControlTable.h"

class QAbstractButton;
class QAccessibleInterface;
class QLabel;
class QPushButton;

namespace calc {

class Calculator : public QWidget {
  Q_OBJECT

 public:
  explicit Calculator(calc::NumberLocale locale, QWidget* parent = nullptr);

  const calc::CalculatorEngine& Engine() const { return engine_; }

 private:
  // Qt's accessibility factory for the window and its controls: each
  // interface is made when something first asks for it (a screen reader, a
  // call in the program, or Qt itself, which in some versions asks for a
  // button's as soon as its caption is set), and the window makes none of
  // its own while it is built.
  static QAccessibleInterface* AccessibleFor(const QString& className,
                                             QObject* object);
  void Expose();
  QPushButton* CreateButton(const ControlEntry& entry);
  void SetUpWindow();
  void SetTabOrder();
  void Load();
  // A button's click: the one engine operation it stands for, the readout
  // shown, and a report of the press for what a screen reader hears.
  void Click(ControlKind kind, QAbstractButton* button);
  void Dispatch(ControlKind kind, std::string_view caption);
  void ShowNoticeHoldingOff(std::string_view message, std::string_view title,
                            int style);
  void ShowReadout();
  void ShowDecimalSeparator();

  CalculatorEngine engine_;
  QLabel* readout_ = nullptr;
  QLabel* logo_ = nullptr;
  QPushButton* decimal_ = nullptr;
  std::vector<QPushButton*> buttons_;
  // True from the start of a press until its captions are set. The notice
  // runs a nested event loop inside a press; whatever arrives meanwhile (an
  // accessibility action, a synthetic event) would otherwise enter the
  // engine in the middle of the refused operation.
  bool handlingPress_ = false;
  // True once the press under way has been refused with the notice: what is
  // said afterwards is the readout, not a result.
  bool noticeShownInPress_ = false;
};

}  // namespace calc
