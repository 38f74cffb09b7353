"""Reading the program as a screen reader does, over the AT-SPI bus.

pyatspi is imported only once the private session's addresses are in the
environment, because it connects to the bus at import.
"""

import collections
import time


# One event as it arrived: its type, the path of its source, the source
# itself, the text it carries (an announcement's), if any, and its first
# detail (for a state change, the new value).
Event = collections.namedtuple("Event", "type path source text detail1")


class Timeout(Exception):
    pass


class Accessibility:
    def __init__(self):
        import pyatspi
        from gi.repository import GLib

        self.pyatspi = pyatspi
        self._context = GLib.MainContext.default()
        self.events = []
        self._listening = []

    def pump(self):
        """Lets queued bus messages, events among them, be dispatched."""
        while self._context.pending():
            self._context.iteration(False)

    def wait_until(self, predicate, timeout, what):
        """Polls predicate until it gives something true; Timeout names what
        was awaited."""
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            try:
                result = predicate()
            except Exception:  # objects come and go while the tree settles
                result = None
            if result:
                return result
            if time.monotonic() >= deadline:
                raise Timeout(f"timed out after {timeout:g}s waiting for {what}")
            time.sleep(0.02)

    def listen(self, *event_types):
        """Records every event of these types; registered before the program
        starts, so that it sends them from its first frame on."""
        for event_type in event_types:
            self.pyatspi.Registry.registerEventListener(self._record,
                                                        event_type)
            self._listening.append(event_type)

    def stop_listening(self):
        for event_type in self._listening:
            self.pyatspi.Registry.deregisterEventListener(self._record,
                                                          event_type)
        self._listening.clear()

    def _record(self, event):
        # Only what needs no bus round trip: a call from inside the handler
        # lets later events overtake this one. The source is kept, to be
        # asked later; a text that travels with the event is kept as it is.
        text = event.any_data if isinstance(event.any_data, str) else None
        self.events.append(Event(event.type, event.source.path, event.source,
                                 text, event.detail1))

    def application(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    def top_level(self, app, name, roles=None):
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.name == name and (
                    roles is None or child.getRole() in roles):
                return child
        return None

    def descendants(self, node):
        found = []
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                found.append(child)
                found.extend(self.descendants(child))
        return found

    def buttons(self, node):
        return self.by_role(node, self.pyatspi.ROLE_PUSH_BUTTON)

    def by_role(self, node, *roles):
        return [d for d in self.descendants(node) if d.getRole() in roles]

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def screen_centre(self, node):
        extents = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return (extents.x + extents.width / 2, extents.y + extents.height / 2)


# The name under which other runs know the reader of the tree.
AccessibilityTree = Accessibility
