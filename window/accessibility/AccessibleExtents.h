// Where a control is drawn, in the pixels that a screen reader, a
// magnifier or a tool that clicks for the user works in: the X server's
// device pixels. Qt places widgets in its own device-independent pixels,
// which differ from the device's as soon as the desktop is scaled
// (QT_SCALE_FACTOR, or a font DPI such as Xft.dpi 144 from which Qt derives
// a scale of its own); its accessibility bridge passes rectangles on
// unconverted, so the interfaces report these instead.
#pragma once

#include <QRect>

class QWidget;

namespace calc {

// The widget's rectangle on the screen in device pixels; empty while the
// widget is hidden, as Qt's own interfaces report it. A top-level widget
// gets the place and size at which Qt puts its window on the screen; a
// widget inside gets its edges scaled from the window's corner, as its
// pixels are drawn into the window. On Wayland it is Qt's own rectangle.
QRect DeviceScreenRect(const QWidget* widget);

}  // namespace calc
