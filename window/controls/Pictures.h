// The window's two pictures, the logo and the calculator icon, made from
// the pixels built into the program: showing them reads no file and loads
// none of Qt's image format plugins.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace calc {

QPixmap LogoPixmap();
QIcon CalculatorIcon();

}  // namespace calc
