"""The X side of the run: top-level windows, their size hints, Motif hints
and place, clicks as a user makes them (xdotool), the close box, and
screenshots."""

import subprocess

from Xlib import X, Xatom, Xutil, display as xdisplay
from Xlib.protocol import event as xevent

# _MOTIF_WM_HINTS: which of its fields count, and the maximize bits in them.
MWM_HINTS_FUNCTIONS = 1
MWM_HINTS_DECORATIONS = 2
MWM_FUNC_ALL = 1
MWM_FUNC_MAXIMIZE = 16
MWM_DECOR_ALL = 1
MWM_DECOR_MAXIMIZE = 64


class XDesktop:
    def __init__(self, display_name):
        self._display = xdisplay.Display(display_name)
        self._root = self._display.screen().root
        self._utf8 = self._display.intern_atom("UTF8_STRING")
        self._net_wm_name = self._display.intern_atom("_NET_WM_NAME")
        self._motif_hints = self._display.intern_atom("_MOTIF_WM_HINTS")
        self._wm_protocols = self._display.intern_atom("WM_PROTOCOLS")
        self._wm_delete = self._display.intern_atom("WM_DELETE_WINDOW")

    def close(self):
        self._display.close()

    def set_resources(self, text):
        """The X resources that programs started from now on read, as xrdb
        sets them (Xft.dpi among them); None removes them all."""
        manager = self._display.intern_atom("RESOURCE_MANAGER")
        if text is None:
            self._root.delete_property(manager)
        else:
            self._root.change_property(manager, Xatom.STRING, 8,
                                       text.encode("latin-1"))
        self._display.sync()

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

    def viewable(self, title):
        """Viewable windows with that title anywhere in the tree: a window
        manager puts each top level into a frame window of its own."""
        found = []
        pending = [self._root]
        while pending:
            window = pending.pop()
            try:
                children = window.query_tree().children
                if (window != self._root and self._title(window) == title
                        and window.get_attributes().map_state
                        == X.IsViewable):
                    found.append(window)
            except Exception:  # the window went away while we looked
                continue
            pending.extend(children)
        return found

    @staticmethod
    def size_hints(window):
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
        origin = self._root.translate_coords(window, 0, 0)
        return (origin.x, origin.y, *self.client_size(window))

    @staticmethod
    def client_size(window):
        geometry = window.get_geometry()
        return geometry.width, geometry.height

    def maximize_offered(self, window):
        """Whether the Motif hints, from which a window manager picks the
        frame's buttons, leave maximizing in, as a function or as a button.
        A field that the flags do not mark allows everything; with its ALL
        bit set, the other bits are the ones taken away."""
        prop = window.get_full_property(self._motif_hints, self._motif_hints)
        flags, functions, decorations = (
            prop.value[:3] if prop is not None and len(prop.value) >= 3
            else (0, 0, 0))

        def allows(marked, bits, all_bit, maximize_bit):
            if not flags & marked:
                return True
            return bool(bits & all_bit) != bool(bits & maximize_bit)

        return (allows(MWM_HINTS_FUNCTIONS, functions, MWM_FUNC_ALL,
                       MWM_FUNC_MAXIMIZE)
                or allows(MWM_HINTS_DECORATIONS, decorations, MWM_DECOR_ALL,
                          MWM_DECOR_MAXIMIZE))

    @staticmethod
    def transient_for(window):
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
