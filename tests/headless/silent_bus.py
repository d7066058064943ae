#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on a private X server while a bus or an accessibility
service it would wait for takes connections but never answers: the main window
still maps at once, takes keys, and one line on standard error says what was
left out. Covers a unix and a TCP session bus, one that goes silent after the
authentication, and the accessibility bus launcher, bus and registry stopped.
Runs in a desktop with an X server and no session bus (python3 -m
tests.harness --no-bus -- ...): each case brings the buses it needs."""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/debug/pirolda"
TITLE = "Lássuk, mennyire vagy gyors!"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The program gives the buses half a second in all; the rest is its own start.
MAPPED_WITHIN = 4.0


def answer_authentication_then_stay_silent(listener, stop):
    """A unix bus that accepts the client's authentication, then says nothing."""
    listener.settimeout(0.2)
    clients = []
    while not stop.is_set():
        try:
            client, _ = listener.accept()
        except socket.timeout:
            continue
        clients.append(client)
        client.recv(256)
        client.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
    for client in clients:
        client.close()


class SilentBus(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="pirolda-bus-")
        self.processes = []
        self.stopped = []
        if "DISPLAY" not in os.environ:
            raise RuntimeError("no X server: run this in a desktop (python3 -m tests.harness --no-bus -- ...)")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI_", "WAYLAND_"))}
        self.env.update(XDG_RUNTIME_DIR=self.tmp, HOME=self.tmp, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def tearDown(self):
        for pid in self.stopped:
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        for process in reversed(self.processes):
            # Asked first: a bus removes its socket in /tmp only when let end.
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(process.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    process.wait(2)
                except subprocess.TimeoutExpired:
                    pass
            process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def spawn(self, argv, **kwargs):
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=getattr(self, "env", None), stdin=subprocess.DEVNULL,
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def stop(self, pid):
        os.kill(pid, signal.SIGSTOP)
        self.stopped.append(pid)

    def x(self, *argv):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=10)

    def ask(self, bus, dest, path, method, *args):
        where = [f"--bus={bus}"] if bus else ["--session"]
        reply = subprocess.run(["dbus-send", *where, "--print-reply=literal", f"--dest={dest}", path, method, *args],
                               env=self.env, capture_output=True, text=True, timeout=10)
        self.assertEqual(reply.returncode, 0, reply.stderr)
        return reply.stdout.split()[-1] if reply.stdout.split() else ""

    def assert_starts_without_waiting(self, left_out):
        stderr = open(os.path.join(self.tmp, "stderr"), "w+")
        self.addCleanup(stderr.close)
        started = time.monotonic()
        game = self.spawn([BINARY], stdout=subprocess.DEVNULL, stderr=stderr)
        while True:
            found = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$")
            if found.returncode == 0:
                window = found.stdout.split()[0]
                break
            self.assertIsNone(game.poll(), "the game ended")
            self.assertLess(time.monotonic() - started, MAPPED_WITHIN, f"no window after {MAPPED_WITHIN} s")
            time.sleep(0.05)
        # It takes keys: F4 ends it.
        self.x("xdotool", "windowfocus", "--sync", window, "key", "F4")
        self.assertEqual(game.wait(5), 0)
        stderr.seek(0)
        lines = stderr.read().splitlines()
        said = [line for line in lines if "did not answer" in line]
        self.assertEqual(len(said), 1, lines)
        self.assertIn(f"{left_out} did not answer within", said[0])

    # --- the session bus ---------------------------------------------------

    def test_unix_bus_that_never_answers(self):
        bus = socket.socket(socket.AF_UNIX)
        self.addCleanup(bus.close)
        bus.bind(os.path.join(self.tmp, "bus"))
        bus.listen(16)  # connections queue up and are never answered
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.tmp, "bus")
        self.assert_starts_without_waiting("the session bus")

    def test_unix_bus_silent_after_the_authentication(self):
        bus = socket.socket(socket.AF_UNIX)
        self.addCleanup(bus.close)
        bus.bind(os.path.join(self.tmp, "bus"))
        bus.listen(16)
        stop = threading.Event()
        server = threading.Thread(target=answer_authentication_then_stay_silent, args=(bus, stop))
        server.start()
        self.addCleanup(server.join)
        self.addCleanup(stop.set)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.tmp, "bus")
        self.assert_starts_without_waiting("the session bus")

    def test_tcp_bus_that_never_answers(self):
        bus = socket.socket()
        self.addCleanup(bus.close)
        bus.bind(("127.0.0.1", 0))
        bus.listen(16)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"tcp:host=127.0.0.1,port={bus.getsockname()[1]}"
        self.assert_starts_without_waiting("the session bus")

    # --- the accessibility services, stopped ---------------------------------

    def start_accessibility(self):
        """A session bus and the accessibility bus beside it, its registry running."""
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                         stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        self.launcher = self.spawn([BUS_LAUNCHER, "--launch-immediately"])
        deadline = time.monotonic() + 15
        while True:
            reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                   env=self.env, capture_output=True, text=True, timeout=10)
            if reply.returncode == 0 and reply.stdout.strip():
                self.a11y_address = reply.stdout.strip()
                break
            self.assertLess(time.monotonic(), deadline, "no accessibility bus")
            time.sleep(0.1)
        # The registry starts on the first call to it.
        self.ask(self.a11y_address, "org.a11y.atspi.Registry", "/", "org.freedesktop.DBus.Peer.Ping")

    def pid_on(self, bus, name):
        return int(self.ask(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}"))

    def test_accessibility_bus_launcher_stopped(self):
        self.start_accessibility()
        self.stop(self.pid_on(None, "org.a11y.Bus"))
        self.assert_starts_without_waiting("the accessibility bus launcher")

    def test_accessibility_bus_stopped(self):
        self.start_accessibility()
        with open(f"/proc/{self.launcher.pid}/task/{self.launcher.pid}/children") as f:
            children = [int(pid) for pid in f.read().split()]
        buses = [pid for pid in children if open(f"/proc/{pid}/comm").read().strip() == "dbus-daemon"]
        self.assertEqual(len(buses), 1, children)
        self.stop(buses[0])
        self.assert_starts_without_waiting("the accessibility bus")

    def test_accessibility_registry_stopped(self):
        self.start_accessibility()
        self.stop(self.pid_on(self.a11y_address, "org.a11y.atspi.Registry"))
        self.assert_starts_without_waiting("the accessibility registry")


if __name__ == "__main__":
    unittest.main(verbosity=2)
