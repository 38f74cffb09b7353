"""A private X desktop for one run: an X server, a session bus with the
accessibility bus on it, and the program, all torn down however the run
ends (see private_session for how)."""

import os

from private_session import TOKEN_VARIABLE, PrivateSession, SessionError

# What the runs and the benches take from here.
__all__ = ["DesktopSession", "SessionError", "TOKEN_VARIABLE"]


class DesktopSession(PrivateSession):
    # The user's desktop must not leak in: scaling would move the buttons
    # away from the pixels that the clicks aim at.
    LEAKING_VARIABLES = (
        "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
        "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
        "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE",
        "QT_QPA_PLATFORMTHEME", "XAUTHORITY", "AT_SPI_BUS_ADDRESS")

    def start(self, screen=None):
        """X server, session bus, accessibility bus, in that order; the
        addresses go into this process's environment too, so the bus
        clients made here afterwards find them. screen: the X screen as
        WIDTHxHEIGHTxDEPTH, when not the usual one."""
        self.display = (self._start_x_server(screen) if screen
                        else self._start_x_server())
        self._last = self._processes[-1]
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        os.environ["XDG_RUNTIME_DIR"] = self.runtime_dir
        base = self._base_environment()
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                     "XDG_STATE_HOME", "XDG_CACHE_HOME"):
            os.environ[name] = base[name]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        self._start_accessibility_bus()
