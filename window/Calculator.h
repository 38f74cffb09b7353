// Calculator: the program's one window. It mirrors the engine's readout,
// turns every button click into exactly one engine operation and shows the
// notice the engine asks for. All calculator state lives in the engine.
#pragma once

#include <QPointer>
#include <QWidget>

#include "engine/CalculatorEngine.h"
#include "window/ControlTable.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace calc {

class Calculator : public QWidget {
  Q_OBJECT

 public:
  explicit Calculator(calc::NumberLocale locale, QWidget* parent = nullptr);

  const calc::CalculatorEngine& Engine() const { return engine_; }

 private:
  QPushButton* CreateButton(const ControlEntry& entry);
  void SetUpWindow();
  void SetTabOrder();
  void Load();
  void Click(ControlKind kind, QAbstractButton* button);
  void ShowReadout();
  void Announce(QAbstractButton* button);

  CalculatorEngine engine_;
  QLabel* readout_ = nullptr;
  QPushButton* decimal_ = nullptr;
  // The button whose description carries the readout, so that only the
  // latest clicked button tells a screen reader the readout.
  QPointer<QAbstractButton> announcer_;
};

}  // namespace calc
