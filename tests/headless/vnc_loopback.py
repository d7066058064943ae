#!/usr/bin/env python3
"""The game on Qt's VNC platform, as scripts/play --vnc starts it (with the
loopback-binding library preloaded): a VNC client handshake works on the
loopback address, and the server listens nowhere else."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/debug/pirolda"
LOOPBACK = sys.argv.pop(1) if len(sys.argv) > 1 else "build/debug/libpirolda_vnc_loopback.so"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening_sockets(port):
    """Local addresses in LISTEN state on this port, from /proc/net/tcp and tcp6."""
    found = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                next(f)
                for line in f:
                    fields = line.split()
                    address, p = fields[1].split(":")
                    if int(p, 16) == port and fields[3] == "0A":
                        found.append(address)
        except FileNotFoundError:
            pass
    return found


def other_addresses():
    """This machine's non-loopback IPv4 addresses."""
    out = subprocess.run(["hostname", "-I"], capture_output=True, text=True).stdout.split()
    return [a for a in out if "." in a and not a.startswith("127.")]


class VncLoopback(unittest.TestCase):
    def setUp(self):
        self.port = free_port()
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env["QT_QPA_PLATFORM"] = f"vnc:port={self.port}:size=800x600"
        env["LD_PRELOAD"] = LOOPBACK
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp()
        self.game = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 20
        while not listening_sockets(self.port):
            if self.game.poll() is not None:
                self.fail("the game ended: " + self.game.stderr.read().decode(errors="replace"))
            if time.monotonic() > deadline:
                self.fail("nothing listens on port %d" % self.port)
            time.sleep(0.05)

    def tearDown(self):
        self.game.kill()
        self.game.wait()

    def test_handshake_on_loopback(self):
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
            greeting = s.recv(12)
            self.assertRegex(greeting, rb"^RFB \d{3}\.\d{3}\n$")
            s.sendall(greeting)  # the same version back
            security = s.recv(64)
            self.assertTrue(security, "no security handshake after the version")

    def test_listens_on_loopback_only(self):
        addresses = listening_sockets(self.port)
        loopback = {"0100007F", "0000000000000000FFFF00000100007F"}
        self.assertTrue(addresses and set(addresses) <= loopback, "listening on %s" % addresses)
        for address in other_addresses():
            with self.subTest(address=address):
                with self.assertRaises(OSError):
                    socket.create_connection((address, self.port), timeout=2).close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
