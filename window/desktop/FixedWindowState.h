// Keeps the fixed-size window out of the full-screen and maximized states.
// The window offers no maximize button, but a window manager may still be
// asked for either from its window menu or a key (the EWMH _NET_WM_STATE
// message), and some then stretch the window across the screen with its
// controls in the top-left corner. The window hands such a state straight
// back, so the manager returns it to its own size.
#pragma once

class QWidget;

namespace calc {

void KeepWindowStateNormal(QWidget* window);

}  // namespace calc
