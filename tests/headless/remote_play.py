#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""scripts/play --vnc, met by gtk-vnc's client: the server takes viewers on a
socket that only this account may open, wants the printed password, and
keeps its screen's size when a viewer asks for another; the game starts only
once a viewer has logged in, a hit scored with VNC pointer events counts, and
the game's end ends it all. Wrong settings fail before any build and leave
nothing running; a server that dies, or a run that is killed, is dealt with.
The game's state is read from the accessibility bus on the session bus that
the run gives the game (python3 -m tests.harness --no-screen -- python3 -m
tests.headless.remote_play)."""

import glob
import os
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import gi

gi.require_version("GVnc", "1.0")
from gi.repository import Gio, GLib, GVnc  # noqa: E402

from ..harness import accessibility, outcome  # noqa: E402
from ..harness.accessibility import poll  # noqa: E402
from ..harness.session import MAIN_TITLE  # noqa: E402

BINARY = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/debug/pirolda")
PLAY = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/play")
GAME_TIME = 60
KEY_F3 = 0xFFC0
KEY_F4 = 0xFFC1
# gtk-vnc's button mask: bit 0 the left button, bit 2 the right one.
BUTTON_FOR = {"Bal": 1, "Jobb": 4}
NOBODY = 65534
# VNC authentication: the server's only way in. A number, as one of the other
# members of gtk-vnc's enumeration is out of PyGObject's range.
VNC_AUTH = 2


class Viewer:
    """A VNC viewer without a window: gtk-vnc's connection, driven by GLib's main context."""

    def __init__(self, path, password):
        self.context = GLib.MainContext.default()
        self.connection = GVnc.Connection.new()
        self.password = password
        self.said = []
        self.initialized = self.ended = False
        self.connection.connect("vnc-auth-credential", self._credentials)
        self.connection.connect("vnc-auth-choose-type", lambda c, offered: c.set_auth_type(VNC_AUTH))
        self.connection.connect("vnc-initialized", lambda c: setattr(self, "initialized", True))
        self.connection.connect("vnc-auth-failure", lambda c, reason: self.said.append(reason))
        self.connection.connect("vnc-error", lambda c, message: self.said.append(message))
        self.connection.connect("vnc-disconnected", lambda c: setattr(self, "ended", True))
        self.resized = []
        self.connection.connect("vnc-desktop-resize", lambda c, w, h: self.resized.append((w, h)))
        self.connection.open_addr(Gio.UnixSocketAddress.new(path), None)

    def _credentials(self, connection, wanted):
        connection.set_credential(GVnc.ConnectionCredential.PASSWORD, self.password)

    def run(self, until, timeout):
        deadline = time.monotonic() + timeout
        while not until() and time.monotonic() < deadline:
            self.context.iteration(False) or time.sleep(0.01)
        return until()

    def log_in(self, timeout=10):
        """True once logged in; False when the server refused."""
        self.run(lambda: self.initialized or self.ended, timeout)
        return self.initialized

    def close(self):
        if self.connection.is_open():
            self.connection.shutdown()
            self.run(lambda: self.ended, 5)


def bare_connections_as_nobody(path, count):
    """What another local account gets when it connects: an error for each."""
    script = ("import socket, sys\n"
              "for _ in range(int(sys.argv[2])):\n"
              "    s = socket.socket(socket.AF_UNIX)\n"
              "    try:\n"
              "        s.connect(sys.argv[1]); print('connected')\n"
              "    except OSError as e:\n"
              "        print(type(e).__name__)\n"
              "    s.close()\n")
    return subprocess.run([sys.executable, "-c", script, path, str(count)], user=NOBODY, group=NOBODY,
                          capture_output=True, text=True, timeout=20).stdout.split()


def processes_in_session(sid):
    """Names of the processes still in session sid."""
    names = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                stat_line = f.read()
        except OSError:
            continue
        name = stat_line[stat_line.index("(") + 1:stat_line.rindex(")")]
        fields = stat_line[stat_line.rindex(")") + 2:].split()
        if int(fields[3]) == sid and fields[0] != "Z":
            names.append((int(pid), name))
    return names


class Run:
    """scripts/play --vnc in a session of its own, its output collected."""

    def __init__(self, env, tmp, pass_fds=(), account=None, play=PLAY, prefix=(), argv=None):
        self.stderr = tempfile.TemporaryFile(dir=tmp)
        self.lines = []
        as_account = dict(user=account, group=account, extra_groups=[]) if account is not None else {}
        self.process = subprocess.Popen([*prefix, *(argv or [play, "--vnc"])], env=env, stdin=subprocess.DEVNULL, pass_fds=pass_fds,
                                        stdout=subprocess.PIPE, stderr=self.stderr, start_new_session=True,
                                        **as_account)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.process.stdout:
            self.lines.append(raw.decode(errors="replace").rstrip("\n"))

    def password(self):
        line = poll(lambda: next((l for l in self.lines if l.startswith("Password: ")), None)
                    or self.process.poll() is not None, 20, what="the password line")
        if line is True:
            raise AssertionError(f"scripts/play --vnc ended:\n{self.errors()}")
        return line.removeprefix("Password: ")

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode(errors="replace")

    def wait(self, timeout=20):
        return self.process.wait(timeout)

    def running(self):
        return [name for _, name in processes_in_session(self.process.pid)]

    def pid_of(self, name):
        return next(pid for pid, n in processes_in_session(self.process.pid) if n == name)

    def stop(self):
        if self.process.poll() is None:
            # The launcher's own clean-up first; the kill is for a launcher that hangs.
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        for pid, _ in processes_in_session(self.process.pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass  # ended meanwhile
        self.reader.join(5)
        self.process.stdout.close()
        self.stderr.close()


class RemotePlay(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The desktop's session and accessibility buses, shared by every run.
        # Outside the desktop's private folder: the other account must reach
        # the socket's door, to find it shut.
        cls.tmp = tempfile.mkdtemp(prefix="pirolda-remote-", dir="/tmp")
        os.chmod(cls.tmp, 0o755)
        try:
            cls.start_buses()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def start_buses(cls):
        env = {k: v for k, v in os.environ.items() if not k.startswith("PIROLDA_")}
        cls.env = dict(env, PIROLDA_BINARY=BINARY, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        # Each case its own temporary folder, where the runs keep their private directories.
        self.case_tmp = tempfile.mkdtemp(dir=self.tmp)
        os.chmod(self.case_tmp, 0o755)
        self.socket = os.path.join(self.case_tmp, "vnc.socket")

    def start(self, pass_fds=(), prefix=(), argv=None, **env):
        run = Run(dict(dict(self.env, TMPDIR=self.case_tmp, PIROLDA_VNC_SOCKET=self.socket), **env), self.tmp,
                  pass_fds, prefix=prefix, argv=argv)
        self.addCleanup(run.stop)
        return run

    def viewer(self, password):
        viewer = Viewer(self.socket, password)
        self.addCleanup(viewer.close)
        return viewer

    def assert_failed_cleanly(self, run, message):
        status = run.wait()
        self.assertNotEqual(status, 0)
        self.assertIn(message, run.errors())
        self.assertNotIn("Traceback", run.errors())
        self.assertEqual(run.running(), [], "left running")
        self.assertEqual(run.lines, [], "claimed to be ready")

    def test_wrong_settings_fail_before_the_build(self):
        short = os.path.join(self.case_tmp, "short-password")
        with open(short, "w") as f:
            f.write("abc\n")
        fifo = os.path.join(self.case_tmp, "nobody-writes")
        os.mkfifo(fifo)
        plain = os.path.join(self.case_tmp, "plain-file")
        open(plain, "w").close()
        cases = [
            ({"PIROLDA_VNC_PASSWORD_FILE": short}, "must be 6 to 8 characters"),
            ({"PIROLDA_VNC_PASSWORD_FILE": short + "-missing"}, "cannot read the password"),
            ({"PIROLDA_VNC_PASSWORD_FILE": "/dev/zero"}, "is longer than 256 bytes"),
            ({"PIROLDA_VNC_PASSWORD_FILE": fifo}, f"nothing came from {fifo}"),
            ({"PIROLDA_VNC_SOCKET": plain}, "is there and is not a socket"),
            ({"PIROLDA_VNC_SOCKET": "/nonexistent/vnc.socket"}, "there is no directory /nonexistent"),
        ]
        for env, message in cases:
            with self.subTest(**env):
                self.assert_failed_before_the_build(message, **env)

    def fake_cmake(self, then="exit 1"):
        """A folder with a cmake that notes it was run, then does that; and the note's path."""
        fake_bin = os.path.join(self.case_tmp, "bin")
        # Any account may leave the note.
        notes = os.path.join(self.case_tmp, "notes")
        built = os.path.join(notes, "built")
        if not os.path.isdir(fake_bin):
            os.mkdir(fake_bin)
            os.mkdir(notes)
            os.chmod(notes, 0o1777)
            with open(os.path.join(fake_bin, "cmake"), "w") as f:
                f.write(f"#!/bin/sh\ntouch {built}\n{then}\n")
            os.chmod(os.path.join(fake_bin, "cmake"), 0o755)
        return fake_bin, built

    def assert_failed_before_the_build(self, message, account=None, play=PLAY, **env):
        """Runs the play command as a player would, with a cmake that notes it was run."""
        fake_bin, built = self.fake_cmake()
        env = dict(dict(self.env, TMPDIR=self.case_tmp, PIROLDA_VNC_SOCKET=self.socket,
                        PATH=fake_bin + os.pathsep + self.env["PATH"]), **env)
        del env["PIROLDA_BINARY"]
        for name, value in list(env.items()):
            if value is None:
                del env[name]
        run = Run(env, self.tmp, account=account, play=play)
        self.addCleanup(run.stop)
        self.assert_failed_cleanly(run, message)
        self.assertFalse(os.path.exists(built), "it built before checking")

    def throwaway_account(self):
        """A system account made for this case alone, removed after it: the player."""
        if os.getuid() != 0 or not shutil.which("useradd"):
            self.skipTest("making an account needs root and useradd")
        name = f"pirolda-t{os.getpid()}"
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home", "--home-dir", "/nonexistent",
                        "--shell", "/usr/sbin/nologin", name], check=True, capture_output=True)
        self.addCleanup(subprocess.run, ["userdel", name], capture_output=True)
        return int(subprocess.run(["id", "-u", name], check=True, capture_output=True, text=True).stdout)

    def test_wrong_places_fail_before_the_build(self):
        # Each says what is wrong in words, at once, as this account and as a player with an account of their own.
        player = self.throwaway_account()
        private = os.path.join(self.case_tmp, "root-private")
        os.mkdir(private, 0o700)
        nobodys = os.path.join(self.case_tmp, "nobody-private")
        os.mkdir(nobodys, 0o700)
        os.chown(nobodys, NOBODY, NOBODY)
        unwritable = os.path.join(self.case_tmp, "player-unwritable")
        os.mkdir(unwritable, 0o500)
        os.chown(unwritable, player, player)
        # A shared folder like /tmp: anyone may make files, only their owner remove them.
        shared = os.path.join(self.case_tmp, "shared")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        dead = os.path.join(shared, "vnc.socket")
        with socket.socket(socket.AF_UNIX) as left:
            left.bind(dead)
        os.chmod(dead, 0o777)  # so that a connection is refused, not forbidden
        player_tmp = os.path.join(self.case_tmp, "player-tmp")
        os.mkdir(player_tmp, 0o700)
        os.chown(player_tmp, player, player)
        # The player's own copy of the sources: this checkout may lie where no
        # other account may read it (root's home).
        player_tree = os.path.join(self.case_tmp, "player-tree")
        shutil.copytree(os.path.dirname(os.path.dirname(PLAY)), player_tree,
                        ignore=shutil.ignore_patterns("build", ".git"))
        player_play = os.path.join(player_tree, "scripts", "play")

        another = "a folder of another account"
        cases = [
            (player, {"XDG_RUNTIME_DIR": private}, f"XDG_RUNTIME_DIR is {private}, {another}"),
            (player, {"XDG_RUNTIME_DIR": "/"}, f"XDG_RUNTIME_DIR is /, {another}"),
            (player, {"XDG_RUNTIME_DIR": "/proc"}, f"XDG_RUNTIME_DIR is /proc, {another}"),
            (player, {"XDG_RUNTIME_DIR": unwritable}, f"cannot create the socket in {unwritable}: Permission denied"),
            (player, {"PIROLDA_VNC_SOCKET": dead}, f"{dead} is a socket of another account (uid 0)"),
            (None, {"XDG_RUNTIME_DIR": nobodys}, f"XDG_RUNTIME_DIR is {nobodys}, {another}"),
            (None, {"XDG_RUNTIME_DIR": "/proc"}, "cannot create the socket in /proc: No such file or directory"),
            (None, {"PIROLDA_VNC_SOCKET": "/proc/vnc.socket"}, "cannot create the socket in /proc"),
        ]
        for account, env, message in cases:
            env.setdefault("PIROLDA_VNC_SOCKET", None)
            if account is not None:
                env.update(TMPDIR=player_tmp, PATH=f"{self.fake_cmake()[0]}:/usr/local/bin:/usr/bin:/bin")
            with self.subTest(account="player" if account else "this one", **env):
                self.assert_failed_before_the_build(message, account=account,
                                                    play=PLAY if account is None else player_play, **env)
        self.assertTrue(os.path.exists(dead), "it removed another account's socket")

    def test_one_run_per_socket(self):
        # Started together, one run takes the socket and the other says so.
        runs = [self.start(), self.start()]
        poll(lambda: any(run.process.poll() is not None for run in runs), 20, what="one of the two runs to end")
        lost = next(run for run in runs if run.process.poll() is not None)
        won = next(run for run in runs if run is not lost)
        self.assert_failed_cleanly(lost, f"{self.socket} is taken by another run of scripts/play --vnc")
        self.assertTrue(self.viewer(won.password()).log_in(), "the socket's run lost its viewers")
        poll(lambda: "pirolda" in won.running(), 20, what="the game to start")

        # A run that is building holds the socket too.
        fake_bin, built = self.fake_cmake(then="exec sleep 60")
        other = os.path.join(self.case_tmp, "other.socket")
        building = Run(dict(self.env, TMPDIR=self.case_tmp, PIROLDA_VNC_SOCKET=other, PIROLDA_BINARY="",
                            PATH=fake_bin + os.pathsep + self.env["PATH"]), self.tmp)
        self.addCleanup(building.stop)
        poll(lambda: os.path.exists(built), 20, what="the first run to build")
        second = Run(dict(self.env, TMPDIR=self.case_tmp, PIROLDA_VNC_SOCKET=other), self.tmp)
        self.addCleanup(second.stop)
        self.assert_failed_cleanly(second, f"{other} is taken by another run of scripts/play --vnc")
        # Stopped in its build, the first run leaves nothing at the path for the next.
        building.process.terminate()
        self.assertNotEqual(building.wait(), 0)
        self.assertEqual(os.listdir(self.case_tmp).count("other.socket.lock"), 0, "its lock stayed")
        third = Run(dict(self.env, TMPDIR=self.case_tmp, PIROLDA_VNC_SOCKET=other), self.tmp)
        self.addCleanup(third.stop)
        third.password()
        third.stop()
        self.assertFalse(os.path.exists(other), "the socket stayed")

    def test_socket_in_use(self):
        with socket.socket(socket.AF_UNIX) as taken:
            taken.bind(self.socket)
            taken.listen()
            self.assert_failed_before_the_build(f"{self.socket} is in use by another program")
        self.assertTrue(os.path.exists(self.socket), "it removed another program's socket")

    def test_play_through_a_viewer(self):
        # The password comes down a pipe, which can be read only once.
        read_end, write_end = os.pipe()
        os.write(write_end, b"pipe2345\n")
        os.close(write_end)
        run = self.start(pass_fds=(read_end,), PIROLDA_VNC_PASSWORD_FILE=f"/dev/fd/{read_end}")
        os.close(read_end)
        run.password()
        mode = os.lstat(self.socket).st_mode
        self.assertTrue(stat.S_ISSOCK(mode))
        self.assertEqual(stat.S_IMODE(mode), 0o600, "others may open the socket")
        listening = subprocess.run(["ss", "-Hltnp"], capture_output=True, text=True).stdout
        self.assertNotIn(f"pid={run.pid_of('Xvnc')},", listening, "a TCP port besides the socket")

        if os.getuid() == 0:
            # Another local account cannot even connect, so it cannot put the
            # socket on the server's list of failing hosts.
            self.assertEqual(bare_connections_as_nobody(self.socket, 10), ["PermissionError"] * 10)

        wrong = self.viewer("11111111")
        self.assertFalse(wrong.log_in(), "in with a wrong password")
        # Time in which a countdown started with the program would have moved.
        time.sleep(2.5)
        self.assertNotIn("pirolda", run.running(), "the game started before a viewer logged in")

        viewer = self.viewer("pipe2345")
        self.assertTrue(viewer.log_in(), f"refused the right password: {viewer.said}")
        self.assertEqual((viewer.connection.get_width(), viewer.connection.get_height()), (800, 600))
        self.read_the_game_of(run)
        window = poll(self.main_window, 20, what="the game's main window on the accessibility bus")
        self.assertIn(self.time_shown(window), (str(GAME_TIME), str(GAME_TIME - 1)),
                      "the countdown ran before the viewer came")
        self.assertEqual(self.hits_shown(window), "0")

        # The keyboard works before any click: the server has no window
        # manager to give the game the focus.
        for paused in (True, False):
            viewer.connection.key_event(True, KEY_F3, 0)
            viewer.connection.key_event(False, KEY_F3, 0)
            viewer.run(lambda: False, 0.2)
            poll(lambda: self.pause_shown(self.main_window()) == paused, 5,
                 what=f"F3 to {'pause' if paused else 'resume'} the game")

        # A viewer's window made small does not make the game's screen small.
        viewer.connection.set_size(500, 400)
        viewer.run(lambda: viewer.resized, 2)
        self.assertEqual(viewer.resized, [])
        self.assertEqual((viewer.connection.get_width(), viewer.connection.get_height()), (800, 600))

        target = window.find(role="push button")
        x, y = target.center
        viewer.connection.pointer_event(0, x, y)
        viewer.connection.pointer_event(BUTTON_FOR[target.name], x, y)
        viewer.connection.pointer_event(0, x, y)
        viewer.run(lambda: False, 0.2)
        poll(lambda: self.hits_shown(self.main_window()) == "1", 5, what="the hit display to read 1")

        viewer.connection.key_event(True, KEY_F4, 0)  # Fájl > Kilépés
        viewer.connection.key_event(False, KEY_F4, 0)
        viewer.run(lambda: run.process.poll() is not None, 10)
        self.assertEqual(run.wait(), 0, run.errors())
        self.assertEqual(run.running(), [], "left running")
        self.assertFalse(os.path.exists(self.socket), "the socket stayed")

    def test_wrong_passwords_cost_time(self):
        run = self.start()
        password = run.password()
        for _ in range(5):
            wrong = Viewer(self.socket, "11111111")
            self.assertFalse(wrong.log_in())
            wrong.close()
        # For a while after five failures, even the right password is turned away.
        right = self.viewer(password)
        self.assertFalse(right.log_in(), "no cost for guessing")
        self.assertNotIn("pirolda", run.running())

    def test_server_dying_under_the_game(self):
        run = self.start()
        self.assertTrue(self.viewer(run.password()).log_in())
        poll(lambda: "pirolda" in run.running(), 20, what="the game to start")
        os.kill(run.pid_of("Xvnc"), signal.SIGKILL)
        self.assertEqual(run.wait(), 1)
        self.assertIn("the VNC server ended during the game", run.errors())
        self.assertEqual(run.running(), [], "left running")

    def test_stopped_by_a_signal(self):
        run = self.start()
        self.assertTrue(self.viewer(run.password()).log_in())
        poll(lambda: "pirolda" in run.running(), 20, what="the game to start")
        os.kill(run.process.pid, signal.SIGTERM)
        self.assertEqual(run.wait(), 128 + signal.SIGTERM, run.errors())
        self.assertEqual(run.running(), [], "left running")
        self.assertEqual(glob.glob(os.path.join(self.case_tmp, "pirolda-vnc-*")), [], "its directory stayed")

    def test_a_killed_run_leaves_nothing_for_the_next(self):
        killed = self.start()
        killed.password()
        os.kill(killed.process.pid, signal.SIGKILL)
        killed.wait()
        poll(lambda: killed.running() == [], 10, what="the killed run's server to end")
        left = glob.glob(os.path.join(self.case_tmp, "pirolda-vnc-*"))
        self.assertEqual(len(left), 1, "no private directory to clean up")

        again = self.start()
        self.assertTrue(self.viewer(again.password()).log_in())
        self.assertFalse(os.path.exists(left[0]), "the killed run's directory stayed")

    # --- a signal, whatever the moment ----------------------------------------

    def fake_tools(self, **scripts):
        """A folder first on PATH with shell scripts under the names given."""
        folder = tempfile.mkdtemp(dir=self.case_tmp)
        for name, text in scripts.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(f"#!/bin/sh\n{text}\n")
            os.chmod(os.path.join(folder, name), 0o755)
        return {"PATH": folder + os.pathsep + self.env["PATH"]}

    def test_a_signal_at_any_moment_ends_it_all(self):
        notes = os.path.join(self.case_tmp, "notes")

        def after(seconds):
            return lambda run: time.sleep(seconds)

        def once_there(path):
            """Once that file is there (None: the run's socket)."""
            return lambda run: poll(lambda: os.path.exists(path or self.socket), 20, what=path or self.socket)

        def as_a_viewer_logs_in(seconds):
            def moment(run):
                self.assertTrue(self.viewer(run.password()).log_in())
                time.sleep(seconds)
            return moment

        # A server that makes its socket and then hangs before it says it listens.
        half_started = self.fake_tools(Xvnc="exec python3 -c \"import socket, sys, time; "
                                            "s = socket.socket(socket.AF_UNIX); "
                                            "s.bind(sys.argv[sys.argv.index('-rfbunixpath') + 1]); "
                                            "s.listen(); time.sleep(60)\" \"$@\"")
        # A build whose cmake runs a ninja of its own, as the real one does;
        # started as scripts/play does once it has checked the packages.
        building = self.fake_tools(cmake=f"sleep 60 & touch {notes}; wait")
        building["argv"] = [os.path.join(os.path.dirname(PLAY), "play-vnc.py"), "--build", self.case_tmp]
        rows = [
            # (what, signal, environment, the moment)
            *[(f"{t} s after the start", signal.SIGINT, {}, after(t)) for t in (0.0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.07, 0.1, 0.15, 0.2, 0.3)],
            ("while the server starts", signal.SIGTERM, half_started, once_there(None)),
            ("while the server starts", signal.SIGINT, half_started, once_there(None)),
            ("during the build", signal.SIGTERM, building, once_there(notes)),
            ("during the build", signal.SIGINT, building, once_there(notes)),
            *[(f"{t} s after a viewer logged in", signal.SIGINT, {}, as_a_viewer_logs_in(t))
              for t in (0.0, 0.02, 0.05, 0.1)],
        ]
        for row, (what, signum, env, moment) in enumerate(rows):
            with self.subTest(what, signal=signum.name):
                if os.path.exists(notes):
                    os.unlink(notes)
                # A socket of its own: a row that fails leaves nothing in the way of the next.
                self.socket = os.path.join(self.case_tmp, f"vnc-{row}.socket")
                run = self.start(**env)
                moment(run)
                os.kill(run.process.pid, signum)
                status = run.wait()
                self.assertIn(status, (128 + signum, -signum), run.errors())
                # A game started behind the stop would show a moment later.
                time.sleep(1.5)
                self.assertEqual(run.running(), [], "left running")
                errors = run.errors()
                self.assertNotIn("Traceback", errors)
                self.assertLessEqual(len(errors.splitlines()), 1, errors)
                self.assertFalse(os.path.exists(self.socket), "the socket stayed")
                self.assertFalse(os.path.exists(self.socket + ".lock"), "the lock stayed")
                self.assertEqual(glob.glob(os.path.join(self.case_tmp, "pirolda-vnc-*")), [],
                                 "its private directory stayed")
                run.stop()

    def test_runs_in_other_pid_namespaces_keep_their_folders(self):
        if os.getuid() != 0 or not shutil.which("unshare"):
            self.skipTest("a PID namespace of its own needs root and unshare")
        # The first run is process 1 of a namespace of its own: the number means nothing to the second.
        alone = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child=SIGTERM"]
        first = self.start(prefix=alone)
        password = first.password()
        mine = glob.glob(os.path.join(self.case_tmp, "pirolda-vnc-*"))
        self.assertEqual(len(mine), 1)
        second = self.start(PIROLDA_VNC_SOCKET=os.path.join(self.case_tmp, "second.socket"))
        second.password()
        self.assertTrue(os.path.isdir(mine[0]), "the other run's private directory was removed")
        self.assertTrue(self.viewer(password).log_in(), "the first run lost its viewers")
        poll(lambda: "pirolda" in first.running(), 20, what="the first run's game to start")

    # --- the game, as the accessibility bus shows it --------------------------

    def read_the_game_of(self, run):
        """libatspi on the session bus the run made for its game (once per process)."""
        pid = poll(lambda: next((pid for pid, name in processes_in_session(run.process.pid) if name == "pirolda"),
                                None), 20, what="the game to start")
        with open(f"/proc/{pid}/environ", "rb") as f:
            environ = dict(entry.split("=", 1) for entry in f.read().decode().split("\0") if "=" in entry)
        self.assertIn("pirolda-vnc-", environ.get("DBUS_SESSION_BUS_ADDRESS", ""), "the game has no bus of its own")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = environ["DBUS_SESSION_BUS_ADDRESS"]
        accessibility.start()

    def main_window(self):
        app = accessibility.find_program()
        if app is None:
            return None
        app.clear_cache()
        found = accessibility.snapshot(app).find_all(role="frame", name=MAIN_TITLE, showing=True)
        return found[0] if found else None

    @staticmethod
    def time_shown(window):
        return window.find(role="panel", name="Hátralevő idő").children[0].name

    @staticmethod
    def pause_shown(window):
        return window.find(role="label", name="PAUSE").showing

    @staticmethod
    def hits_shown(window):
        return window.find(role="panel", name="Találatok").children[0].name


if __name__ == "__main__":
    outcome.main(verbosity=2)
