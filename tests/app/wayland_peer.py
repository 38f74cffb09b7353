"""A Wayland compositor that goes wrong on purpose, for the cases that real
compositors do not show: it listens on a socket of its own, reads the
client's get_registry and sync, and then answers properly, not at all, a
byte at a time, only in part, with a protocol error, or by hanging up.

The messages are written out as the core protocol (wayland.xml) defines
them: object id, then size and opcode, then the arguments in words, a
string as its length with the NUL and its bytes padded to whole words.
"""

import os
import socket
import struct
import threading
import time

DISPLAY = 1
GET_REGISTRY, SYNC = 1, 0           # wl_display's requests
DISPLAY_ERROR = 0                   # wl_display's events
REGISTRY_GLOBAL = 0                 # wl_registry's events
CALLBACK_DONE = 0                   # wl_callback's events
INVALID_METHOD = 1                  # wl_display's error codes


def word(value):
    return struct.pack("=I", value)


def string(text):
    data = text.encode() + b"\0"
    return word(len(data)) + data + b"\0" * (-len(data) % 4)


def message(object_id, opcode, arguments=b""):
    return word(object_id) + word((8 + len(arguments)) << 16 | opcode) + \
        arguments


def answer(registry, callback, globals_):
    """Every global, then the sync's done."""
    events = b"".join(
        message(registry, REGISTRY_GLOBAL,
                word(number) + string(name) + word(1))
        for number, name in enumerate(globals_, start=1))
    return events + message(callback, CALLBACK_DONE, word(0))


BEHAVIOURS = ("answer", "silent", "trickle", "truncated", "error", "hangup")


class WaylandPeer:
    """Serves one behaviour on a socket at path, to every client, until
    closed. globals_: the names announced; interval: the pause between the
    bytes of a trickled answer."""

    def __init__(self, path, behaviour, globals_=("wl_compositor",),
                 interval=0.03):
        assert behaviour in BEHAVIOURS, behaviour
        self.path = path
        self.behaviour = behaviour
        self.globals = globals_
        self.interval = interval
        self._closing = threading.Event()
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(path)
        self._listener.listen(8)
        self._listener.settimeout(0.05)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def close(self):
        self._closing.set()
        self._thread.join()
        self._listener.close()
        os.unlink(self.path)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _serve(self):
        clients = []
        while not self._closing.is_set():
            try:
                client, _ = self._listener.accept()
            except socket.timeout:
                continue
            clients.append(client)
            threading.Thread(target=self._talk, args=(client,),
                             daemon=True).start()
        for client in clients:
            client.close()

    def _requests(self, client):
        """The new ids of get_registry and sync, from the client's first
        two requests."""
        ids = {}
        received = b""
        client.settimeout(5)
        while len(ids) < 2:
            chunk = client.recv(4096)
            if not chunk:
                return None
            received += chunk
            while len(received) >= 8:
                object_id, size_opcode = struct.unpack_from("=II", received)
                size, opcode = size_opcode >> 16, size_opcode & 0xffff
                if len(received) < size:
                    break
                if object_id == DISPLAY:
                    ids[opcode] = struct.unpack_from("=I", received, 8)[0]
                received = received[size:]
        return ids[GET_REGISTRY], ids[SYNC]

    def _talk(self, client):
        try:
            ids = self._requests(client)
            if ids is None:
                return
            whole = answer(*ids, self.globals)
            if self.behaviour == "answer":
                client.sendall(whole)
            elif self.behaviour == "trickle":
                for byte in whole:
                    if self._closing.wait(self.interval):
                        return
                    client.sendall(bytes([byte]))
            elif self.behaviour == "truncated":
                client.sendall(whole[:len(whole) // 2 + 2])
                client.shutdown(socket.SHUT_RDWR)
            elif self.behaviour == "error":
                client.sendall(message(
                    DISPLAY, DISPLAY_ERROR, word(DISPLAY) +
                    word(INVALID_METHOD) + string("this peer refuses")))
            elif self.behaviour == "hangup":
                client.shutdown(socket.SHUT_RDWR)
            # silent: keeps the connection open and says nothing.
            self._closing.wait()
        except OSError:
            pass


if __name__ == "__main__":
    # By hand: wayland_peer.py PATH BEHAVIOUR serves until interrupted.
    import sys
    with WaylandPeer(sys.argv[1], sys.argv[2]):
        try:
            while True:
                time.sleep(3600)
        except KeyboardInterrupt:
            pass
