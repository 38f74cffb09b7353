"""The X side of the run: top-level windows, their size hints and place,
clicks as a user makes them (xdotool), the close box, and screenshots."""

import subprocess

from Xlib import X, Xatom, Xutil, display as xdisplay
from Xlib.protocol import event as xevent


class XDesktop:
    def __init__(self, display_name):
        self._display = xdisplay.Display(display_name)
        self._root = self._display.screen().root
        self._utf8 = self._display.intern_atom("UTF8_STRING")
        self._net_wm_name = self._display.intern_atom("_NET_WM_NAME")
        self._wm_protocols = self._display.intern_atom("WM_PROTOCOLS")
        self._wm_delete = self._display.intern_atom("WM_DELETE_WINDOW")

    def close(self):
        self._display.close()

    def _title(self, window):
        prop = window.get_full_property(self._net_wm_name, self._utf8)
        if prop is not None:
            return prop.value.decode("utf-8", "replace")
        name = window.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name

    def viewable_top_levels(self, title):
        """Mapped children of the root window with that title. With no
        window manager running the program's windows are such children."""
        found = []
        for window in self._root.query_tree().children:
            try:
                if (window.get_attributes().map_state == X.IsViewable
                        and self._title(window) == title):
                    found.append(window)
            except Exception:  # the window went away while we looked
                continue
        return found

    def size_hints(self, window):
        """(min, max) client sizes from WM_NORMAL_HINTS; None where unset."""
        hints = window.get_wm_normal_hints()
        if hints is None:
            return None, None
        minimum = ((hints.min_width, hints.min_height)
                   if hints.flags & Xutil.PMinSize else None)
        maximum = ((hints.max_width, hints.max_height)
                   if hints.flags & Xutil.PMaxSize else None)
        return minimum, maximum

    def client_geometry(self, window):
        """(left, top, width, height) of the client area on the screen."""
        geometry = window.get_geometry()
        origin = self._root.translate_coords(window, 0, 0)
        return origin.x, origin.y, geometry.width, geometry.height

    def transient_for(self, window):
        prop = window.get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW)
        return prop.value[0] if prop is not None and len(prop.value) else None

    def ask_to_close(self, window):
        """What a window manager sends when the user clicks the close box."""
        message = xevent.ClientMessage(
            window=window, client_type=self._wm_protocols,
            data=(32, [self._wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=0)
        self._display.flush()


def click(x, y):
    """A left click at a screen position, through the XTEST extension. The
    server handles the move before the click; --sync would hang when the
    pointer is already there."""
    subprocess.run(["xdotool", "mousemove", str(round(x)),
                    str(round(y)), "click", "1"], check=True, timeout=10)


def park_pointer(x, y):
    """Moves the pointer out of the way, so no button shows a hover state."""
    subprocess.run(["xdotool", "mousemove", str(x), str(y)],
                   check=True, timeout=10)


def screenshot(window_id, path):
    """A PNG of the window alone, cut to its client area."""
    subprocess.run(["import", "-window", hex(window_id), "png:" + str(path)],
                   check=True, timeout=20, stdout=subprocess.DEVNULL)
