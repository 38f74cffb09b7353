// The controls of the window as they look when created: place, caption,
// colours, font and what they tell a screen reader. Nothing here is wired.
#pragma once

#include "window/controls/ControlTable.h"

class QLabel;
class QPushButton;
class QWidget;

namespace calc {

QPushButton* CreatePushButton(QWidget* window, const ControlEntry& entry);
QLabel* CreateReadout(QWidget* window, const ControlEntry& entry);
QLabel* CreateLogo(QWidget* window, const ControlEntry& entry);

}  // namespace calc
