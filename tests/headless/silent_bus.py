#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on a private X server while a bus or an accessibility
service it would wait for takes connections but answers late or never, or
hangs up. One
that never answers: the main window still maps within the program's patience
and a second, takes keys, and one line on standard error says what was left
out; a silent accessibility service costs accessibility alone, and the session
bus is kept. A registry that answers 3 s late: the program is on the
accessibility bus. Accessibility off on the desktop: the accessibility bus is
never asked. Covers a unix and a TCP session bus, one that goes silent after
the authentication, and the accessibility bus launcher, bus and registry
stopped; a real bus behind a proxy that lets Hello through and then nothing,
that keeps Qt's global-menu question from it, or that hangs up after a few
messages; and no bus named at all, with and without a stopped bus started
through X11. The session-bus cases and a stopped launcher run again inside a
GNOME, an Xfce and a KDE session, whose platform themes (GTK's among them)
Qt loads as the application object is built. The game leaves no process
behind. Runs in a desktop with an X server and no session bus (python3 -m
tests.harness --no-bus -- ...): each case brings the buses it needs."""
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import uuid
from pathlib import Path

from ..harness import outcome
from ..harness.keys import plain

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/debug/pirolda"
TITLE = "Lássuk, mennyire vagy gyors!"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The program gives the buses five seconds in all, and then takes a second to start.
PATIENCE = 5.0
MAPPED_WITHIN = PATIENCE + 1.0
# How long a late registry stays stopped after the program starts.
LATE = 3.0
LEFT_OUT = "sem válaszolt"
HUNG_UP = "bontotta a kapcsolatot"
# From Qt 6.8 the accessibility bridge follows the desktop's status as it changes.
QT_VERSION = tuple(int(part) for part in os.environ.get("PIROLDA_QT_VERSION", "6.4").split(".")[:2])
FOLLOWS_STATUS = QT_VERSION >= (6, 8)
# XDG_CURRENT_DESKTOP of the sessions the bus cases run again in; where Qt
# takes GTK's platform theme for it, its plugin is seen loaded.
DESKTOPS = {"GNOME": "libqgtk3.so", "XFCE": "libqgtk3.so", "KDE": None}
# The private session has no desktop portal, which a GNOME, KDE or Xfce session has. Where the session bus
# answers, Qt 6.11 says so on standard error for any program started in a session with one of those names.
NO_PORTAL = re.compile(r"^qt\.qpa\.[a-z.]+: .*The name org\.freedesktop\.portal\.Desktop was not provided by any "
                       r"\.service files")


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


class BusProxy:
    """A socket in front of a real bus that relays bytes both ways. After the
    authentication, rule(connection, number, message) says what becomes of
    each message a client sends: "relay", "drop" (the bus never sees it, so it
    is never answered) or "hang up" (relayed, then the connection is closed)."""

    def __init__(self, bus_path, path, rule):
        self.bus_path, self.rule = bus_path, rule
        self.listener = socket.socket(socket.AF_UNIX)
        self.listener.bind(path)
        self.listener.listen(16)
        self.address = "unix:path=" + path
        self.sockets = []
        threading.Thread(target=self._accept, daemon=True).start()

    def close(self):
        self.listener.close()
        for s in self.sockets:
            s.close()

    def _accept(self):
        number = 0
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            bus = socket.socket(socket.AF_UNIX)
            bus.connect(self.bus_path)
            self.sockets += [client, bus]
            threading.Thread(target=self._from_bus, args=(bus, client), daemon=True).start()
            threading.Thread(target=self._from_client, args=(number, client, bus), daemon=True).start()
            number += 1

    @staticmethod
    def _from_bus(bus, client):
        try:
            while data := bus.recv(65536):
                client.sendall(data)
        except OSError:
            pass

    def _from_client(self, connection, client, bus):
        buffer, authenticated, count = b"", False, 0
        try:
            while data := client.recv(65536):
                buffer += data
                while not authenticated and b"\r\n" in buffer:
                    line, _, buffer = buffer.partition(b"\r\n")
                    bus.sendall(line + b"\r\n")
                    authenticated = line == b"BEGIN"
                while authenticated and len(buffer) >= 16:
                    order = "<" if buffer[:1] == b"l" else ">"
                    body, _, fields = struct.unpack(order + "III", buffer[4:16])
                    size = 16 + (fields + 7) // 8 * 8 + body
                    if len(buffer) < size:
                        break
                    message, buffer = buffer[:size], buffer[size:]
                    action = self.rule(connection, count, message)
                    count += 1
                    if action != "drop":
                        bus.sendall(message)
                    if action == "hang up":
                        return
        except OSError:
            pass
        finally:
            for s in (client, bus):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


def processes_with(marker):
    """The processes whose environment holds marker: a process and whatever it started."""
    found = []
    for environ in Path("/proc").glob("[0-9]*/environ"):
        try:
            if marker.encode() in environ.read_bytes().split(b"\0"):
                found.append((int(environ.parent.name), (environ.parent / "comm").read_text().strip()))
        except OSError:
            pass
    return found


class SilentBus(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="pirolda-bus-")
        self.processes = []
        self.stopped = []
        if "DISPLAY" not in os.environ:
            raise RuntimeError("no X server: run this in a desktop (python3 -m tests.harness --no-bus -- ...)")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI_", "WAYLAND_"))}
        self.env.update(XDG_RUNTIME_DIR=self.tmp, HOME=self.tmp, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def tearDown(self):
        for pid in self.stopped:
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        for pid in getattr(self, "foreign", []):
            try:
                os.kill(pid, signal.SIGTERM)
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
        kwargs.setdefault("env", getattr(self, "env", None))
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL,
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

    def start_game(self, mapped_within=MAPPED_WITHIN, while_starting=None):
        """Starts the game; returns it and its main window once mapped.
        while_starting() is called once the game runs."""
        self.stderr = open(os.path.join(self.tmp, "stderr"), "w+")
        self.addCleanup(self.stderr.close)
        started = time.monotonic()
        # Marks the game and whatever it starts, to be found after it.
        self.marker = f"PIROLDA_TEST_RUN={uuid.uuid4().hex}"
        game = self.spawn([BINARY], stdout=subprocess.DEVNULL, stderr=self.stderr,
                          env=dict(self.env, PIROLDA_TEST_RUN=self.marker.partition("=")[2]))
        if while_starting:
            while_starting()
        while True:
            found = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$")
            if found.returncode == 0:
                theme = DESKTOPS.get(self.env.get("XDG_CURRENT_DESKTOP"))
                if theme:
                    maps = Path(f"/proc/{game.pid}/maps").read_text()
                    self.assertIn(theme, maps, "the desktop's platform theme was not loaded")
                return game, found.stdout.split()[0]
            self.assertIsNone(game.poll(), "the game ended")
            self.assertLess(time.monotonic() - started, mapped_within, f"no window after {mapped_within} s")
            time.sleep(0.05)

    def end_game(self, game, window):
        """Ends the game by F4 (so it takes keys); returns what it said on standard error, by lines."""
        self.x("xdotool", "windowfocus", "--sync", window, "key", plain("F4", self.env["DISPLAY"]))
        self.assertEqual(game.wait(5), 0)
        self.assertEqual(processes_with(self.marker), [], "the game left processes behind")
        self.stderr.seek(0)
        return self.stderr.read().splitlines()

    def assert_starts_without_waiting(self, left_out, check_running=None):
        game, window = self.start_game()
        if check_running:
            check_running(game)
        lines = self.end_game(game, window)
        if self.env.get("XDG_CURRENT_DESKTOP"):
            lines = [line for line in lines if not NO_PORTAL.match(line)]
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(f"{left_out} {PATIENCE:g} másodperc alatt sem válaszolt", lines[0])

    # --- the session bus ---------------------------------------------------

    def test_unix_bus_that_never_answers(self):
        bus = socket.socket(socket.AF_UNIX)
        self.addCleanup(bus.close)
        bus.bind(os.path.join(self.tmp, "bus"))
        bus.listen(16)  # connections queue up and are never answered
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.tmp, "bus")
        self.assert_starts_without_waiting("A munkamenet-busz")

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
        self.assert_starts_without_waiting("A munkamenet-busz")

    def test_tcp_bus_that_never_answers(self):
        bus = socket.socket()
        self.addCleanup(bus.close)
        bus.bind(("127.0.0.1", 0))
        bus.listen(16)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"tcp:host=127.0.0.1,port={bus.getsockname()[1]}"
        self.assert_starts_without_waiting("A munkamenet-busz")

    # --- the accessibility services, stopped ---------------------------------

    def start_accessibility(self, session_bus=None, on_x=True):
        """A session bus (or the one at that address) and the accessibility bus beside it, its registry running;
        unless on_x, the launcher names no accessibility bus on X's root window, as on Wayland."""
        if session_bus is None:
            bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                             stdout=subprocess.PIPE)
            session_bus = bus.stdout.readline().decode().strip()
            bus.stdout.close()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = session_bus
        self.launcher = self.spawn([BUS_LAUNCHER, "--launch-immediately"],
                                   env={k: v for k, v in self.env.items() if on_x or k != "DISPLAY"})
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
        self.assert_starts_without_waiting("Az akadálymentesítési busz indítója")

    def test_accessibility_bus_stopped(self):
        self.start_accessibility()
        # The launcher that owns the name: the one started here, or one the
        # session bus started for a question that came before that one had
        # taken the name. By parent, not /proc/PID/task/PID/children: that lists
        # the children of the main thread alone, and the launcher may start the
        # bus from another.
        launcher = self.pid_on(None, "org.a11y.Bus")
        children = []
        for status in Path("/proc").glob("[0-9]*/status"):
            try:
                fields = dict(line.split(":\t", 1) for line in status.read_text().splitlines() if ":\t" in line)
            except OSError:
                continue
            if int(fields.get("PPid", "0")) == launcher:
                children.append((int(status.parent.name), fields.get("Name", "").strip()))
        buses = [pid for pid, name in children if name == "dbus-daemon"]
        self.assertEqual(len(buses), 1, children)
        self.stop(buses[0])
        self.assert_starts_without_waiting("Az akadálymentesítési busz")

    def connections_of(self, bus, pid):
        """The unique names the process has on that bus."""
        listed = subprocess.run(["dbus-send", f"--bus={bus}" if bus else "--session", "--print-reply=literal",
                                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus.ListNames"],
                                env=self.env, capture_output=True, text=True, timeout=10)
        self.assertEqual(listed.returncode, 0, listed.stderr)
        found = []
        for name in [name for name in listed.stdout.split() if name.startswith(":")]:
            owner = subprocess.run(["dbus-send", f"--bus={bus}" if bus else "--session", "--print-reply=literal",
                                    "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}"],
                                   env=self.env, capture_output=True, text=True, timeout=10)
            # A name may go while it is looked up.
            if owner.returncode == 0 and int(owner.stdout.split()[-1]) == pid:
                found.append(name)
        return found

    def registered_applications(self):
        """The bus names of the applications the accessibility registry knows."""
        reply = subprocess.run(["dbus-send", f"--bus={self.a11y_address}", "--print-reply",
                                "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                                "org.a11y.atspi.Accessible.GetChildren"],
                               env=self.env, capture_output=True, text=True, timeout=10)
        self.assertEqual(reply.returncode, 0, reply.stderr)
        return [line.split('"')[1] for line in reply.stdout.splitlines() if line.strip().startswith("string")]

    def test_accessibility_registry_stopped(self):
        self.start_accessibility()
        self.stop(self.pid_on(self.a11y_address, "org.a11y.atspi.Registry"))

        def accessibility_bus_left(game):
            self.assertEqual(self.connections_of(self.a11y_address, game.pid), [])

        self.assert_starts_without_waiting("Az akadálymentesítési regiszter", accessibility_bus_left)

    def test_accessibility_registry_late(self):
        self.start_accessibility()
        registry = self.pid_on(self.a11y_address, "org.a11y.atspi.Registry")
        self.stop(registry)
        game, window = self.start_game(LATE + 3, lambda: threading.Timer(LATE, os.kill, (registry, signal.SIGCONT)).start())
        deadline = time.monotonic() + 10
        while True:
            joined = self.connections_of(self.a11y_address, game.pid)
            if set(joined) & set(self.registered_applications()):
                break
            self.assertLess(time.monotonic(), deadline, "the game never joined the accessibility registry")
            time.sleep(0.2)
        lines = self.end_game(game, window)
        self.assertFalse([line for line in lines if LEFT_OUT in line], lines)

    def test_accessibility_switched_on_later(self):
        # Heard at once where Qt follows the status; on Qt 6.4, from the next start.
        del self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"]
        self.start_accessibility(on_x=False)
        game, window = self.start_game()
        self.ask(None, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                 "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true")
        self.assertEqual(self.ask(None, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Get",
                                  "string:org.a11y.Status", "string:IsEnabled"), "true")
        deadline = time.monotonic() + (10 if FOLLOWS_STATUS else 2)
        heard = False
        while not heard and time.monotonic() < deadline:
            heard = bool(set(self.connections_of(self.a11y_address, game.pid)) & set(self.registered_applications()))
            time.sleep(0.2)
        self.assertEqual(heard, FOLLOWS_STATUS)
        lines = self.end_game(game, window)
        self.assertEqual(lines, [])

    @unittest.skipIf(FOLLOWS_STATUS, "from Qt 6.8 the accessibility bus is checked with accessibility off too")
    def test_accessibility_off_asks_nothing(self):
        del self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"]
        self.start_accessibility()
        self.assertEqual(self.ask(None, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Get",
                                  "string:org.a11y.Status", "string:IsEnabled"), "false")
        self.stop(self.pid_on(self.a11y_address, "org.a11y.atspi.Registry"))
        # Nothing to wait for: it starts as soon as with no accessibility at all.
        game, window = self.start_game(mapped_within=PATIENCE - 1)
        # An absence: allow the second a mapped window's bridge would take to join.
        time.sleep(1)
        self.assertEqual(self.connections_of(self.a11y_address, game.pid), [], "the accessibility bus was asked")
        lines = self.end_game(game, window)
        self.assertFalse([line for line in lines if LEFT_OUT in line], lines)

    # --- a real session bus behind a proxy ---------------------------------

    def proxied_bus(self, rule, accessibility=False):
        """A real session bus, reached through a proxy that follows rule; with
        the accessibility services on it, if asked."""
        name = uuid.uuid4().hex[:8]
        path = os.path.join(self.tmp, f"real-bus-{name}")
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={path}",
                          "--print-address=1"], stdout=subprocess.PIPE)
        bus.stdout.readline()
        bus.stdout.close()
        if accessibility:
            self.start_accessibility("unix:path=" + path)
        proxy = BusProxy(path, os.path.join(self.tmp, f"bus-{name}"), rule)
        self.addCleanup(proxy.close)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = proxy.address
        return proxy

    def test_session_bus_silent_after_hello(self):
        # Whatever is asked next, the bus daemon itself is the one that does not answer.
        self.proxied_bus(lambda connection, number, message: "relay" if number == 0 else "drop")
        self.assert_starts_without_waiting("A munkamenet-busz")

    def test_session_bus_silent_while_the_check_pads_its_questions(self):
        # Hello, the daemon's id, NameHasOwner, then the launcher's address
        # (the daemon's id before it) are answered, then nothing: the bus
        # daemon is the one that stopped, not the launcher.
        self.proxied_bus(lambda connection, number, message: "relay" if number < 5 else "drop", accessibility=True)
        self.assert_starts_without_waiting("A munkamenet-busz")

    def test_global_menu_question_unanswered(self):
        # The game's menu stays in its window: Qt has nothing to ask a desktop's global menu bar.
        asked = []

        def rule(connection, number, message):
            if b"com.canonical.AppMenu.Registrar" in message:
                asked.append(number)
                return "drop"
            return "relay"

        self.proxied_bus(rule)
        game, window = self.start_game()
        lines = self.end_game(game, window)
        self.assertEqual(lines, [])
        self.assertEqual(asked, [], "the global menu bar was asked for")

    def test_session_bus_hanging_up(self):
        # Each connection is closed after that many messages, in the midst of a call.
        rows = [(messages, False) for messages in (1, 2, 3)] + [(messages, True) for messages in range(1, 9)]
        for messages, accessibility in rows:
            with self.subTest(hangs_up_after=messages, accessibility=accessibility):
                proxy = self.proxied_bus(
                    lambda connection, number, message: "hang up" if number == messages - 1 else "relay",
                    accessibility)
                game, window = self.start_game()
                lines = self.end_game(game, window)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(f"A munkamenet-busz {HUNG_UP}", lines[0])
                proxy.close()

    # --- no session bus named ------------------------------------------------

    def start_without_a_bus(self):
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "bus")))
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        game, window = self.start_game()
        lines = self.end_game(game, window)
        self.assertEqual(lines, [])

    def test_no_bus_named_starts_none(self):
        self.start_without_a_bus()

    def test_no_bus_named_and_the_x11_bus_stopped(self):
        # A bus started through X11 for this display, as the bus library would, then stopped.
        machine = Path("/etc/machine-id").read_text().strip()
        launched = subprocess.run(["dbus-launch", f"--autolaunch={machine}", "--sh-syntax", "--close-stderr"],
                                  env=self.env, capture_output=True, text=True, timeout=20)
        self.assertEqual(launched.returncode, 0, launched.stderr)
        bus = int(re.search(r"DBUS_SESSION_BUS_PID=(\d+)", launched.stdout).group(1))
        # The launcher stays to end the bus with the X server; both go with the case.
        self.foreign = [bus] + [pid for pid, _ in processes_with(f"DISPLAY={self.env['DISPLAY']}")
                                if Path(f"/proc/{pid}/comm").read_text().strip() == "dbus-launch"]
        self.stop(bus)
        self.start_without_a_bus()


def in_desktop(case, desktop):
    def test(self):
        self.env["XDG_CURRENT_DESKTOP"] = desktop
        case(self)

    test.__doc__ = f"{case.__name__} inside a {desktop} session"
    return test


for _name in ("unix_bus_that_never_answers", "unix_bus_silent_after_the_authentication",
              "tcp_bus_that_never_answers", "session_bus_silent_after_hello", "accessibility_bus_launcher_stopped"):
    for _desktop in DESKTOPS:
        setattr(SilentBus, f"test_{_name}_in_{_desktop.lower()}", in_desktop(getattr(SilentBus, f"test_{_name}"),
                                                                           _desktop))


if __name__ == "__main__":
    outcome.main(verbosity=2)
