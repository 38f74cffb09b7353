// The fonts and colours of the window and its readout, written once for
// the code that builds them.
#pragma once

#include <QColor>

namespace calc {

struct Rgb {
  int red;
  int green;
  int blue;
};

inline QColor ToColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The window's face is the desktop's interface face (the "System" face the
// window asks for does not exist here) at this size, bold. The buttons
// inherit it.
inline constexpr double kWindowFontPoints = 9.75;
inline constexpr Rgb kWindowBackColour{255, 255, 255};

inline constexpr const char* kReadoutFontFamily = "Sans Serif";
inline constexpr int kReadoutFontPoints = 12;
inline constexpr Rgb kReadoutBackColour{0, 192, 192};
inline constexpr Rgb kReadoutTextColour{0, 0, 0};

}  // namespace calc
