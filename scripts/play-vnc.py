#!/usr/bin/env -S --block-signal=INT,TERM,HUP python3

# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays the game on a machine without a display: starts a TigerVNC X server
(Xvnc) that takes VNC viewers on a UNIX socket only this account may open,
asks them for a password, and starts the game on it once the first viewer has
logged in, so the countdown does not run while nobody can see it. The game's
end ends the server; the script exits with the game's status.

    scripts/play-vnc.py --build SOURCE    builds the release game first (scripts/play --vnc)
    scripts/play-vnc.py --program PROGRAM

Everything is checked before the build: the socket, the password, the tools.
A run holds a lock beside its socket (the socket's path with ".lock") for its
whole life, so that one run alone starts a server there. The game gets a
session bus of its own, with the accessibility bus on it, for the run. A
signal (INT, TERM, HUP) at any moment ends the run with everything it started
(the build's whole process group too) and removes the files it made.

PIROLDA_VNC_SOCKET          the socket's path; $XDG_RUNTIME_DIR/pirolda-vnc.socket
                            by default, or one in a private temporary directory
PIROLDA_VNC_PASSWORD_FILE   a file whose first line is the password (6 to 8
                            characters): a plain file, a pipe, /dev/stdin...;
                            without it a new one is made and printed

Why a socket: on a TCP port any local account could connect, and a few bare
connections put the address on the server's list of failing hosts, which
every local viewer and every ssh tunnel shares, so anyone could lock the
player out. The socket's permissions keep other accounts from connecting at
all; the server's list stays, so a wrong password still costs time to
whoever can reach the socket: only the player's own account.
"""

import signal
import sys

# The signals that end a run. Set before anything else, so that even a Ctrl-C
# at start ends the run quietly; held until main() can clean up after itself.
STOPS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


class Stopped(Exception):
    def __init__(self, signum):
        super().__init__(signum)
        self.signum = signum


class Stops:
    """Turns the first of STOPS into Stopped, raised at once, or where the
    run holds it (while a child starts, so that its handle is kept) once the
    hold ends."""

    def __init__(self):
        self.holds = 1
        self.pending = None

    def __call__(self, signum, frame):
        # Once: a second signal must not cut the clean-up short.
        for other in STOPS:
            signal.signal(other, signal.SIG_IGN)
        if self.holds:
            self.pending = signum
        else:
            raise Stopped(signum)

    def release(self):
        self.holds -= 1
        if not self.holds and self.pending:
            raise Stopped(self.pending)

    def __enter__(self):
        self.holds += 1

    def __exit__(self, *exception):
        self.release()


stops = Stops()
for _signum in STOPS:
    signal.signal(_signum, stops)
# The first line (env --block-signal) held the stops from the interpreter's
# own start, when Python would end a Ctrl-C with a traceback; one that came
# meanwhile arrives now, and the run ends cleanly.
signal.pthread_sigmask(signal.SIG_UNBLOCK, STOPS)

import collections  # noqa: E402
import fcntl  # noqa: E402
import os  # noqa: E402
import secrets  # noqa: E402
import select  # noqa: E402
import shutil  # noqa: E402
import socket  # noqa: E402
import stat  # noqa: E402
import subprocess  # noqa: E402
import tempfile  # noqa: E402
import threading  # noqa: E402
import time  # noqa: E402

NAME = "scripts/play --vnc"
SCREEN = "800x600"
# Xvnc logs this once a viewer has passed authentication (TigerVNC 1.12). It
# offers no other word of a login: its QueryConnect asks an X client to accept
# each connection through its X extension, whose only client (vncconfig) asks
# with a dialog on the game's screen; MaxConnectionTime and
# MaxDisconnectionTime end the server, they tell nothing.
LOGGED_IN = "Server default pixel format"
START_TIMEOUT = 20
# Letters and digits that cannot be mistaken for one another when typed from the screen.
PASSWORD_ALPHABET = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"
# The first line of a password file is read up to this size, waiting this long for it.
PASSWORD_LINE_LIMIT = 256
PASSWORD_WAIT = 10
TMP_PREFIX = "pirolda-vnc-"

# Holds each run's private directory for its life: one whose lock is free is
# left by a run that was killed. (A process number would not do: a run in
# another PID namespace has numbers of its own.)
TMP_LOCK = "lock"


class Failure(Exception):
    """A problem the player can fix, said in one message."""


def read_first_line(path):
    """The first line of any kind of file, read once: a pipe is not read twice,
    a pipe nobody writes to is not waited on for ever, an endless file is cut."""
    try:
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC)
    except OSError as error:
        raise Failure(f"cannot read the password from PIROLDA_VNC_PASSWORD_FILE: {error}") from None
    try:
        data = b""
        deadline = time.monotonic() + PASSWORD_WAIT
        while b"\n" not in data and len(data) <= PASSWORD_LINE_LIMIT:
            ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                raise Failure(f"nothing came from {path} (PIROLDA_VNC_PASSWORD_FILE) within {PASSWORD_WAIT} s")
            try:
                chunk = os.read(fd, PASSWORD_LINE_LIMIT + 1 - len(data))
            except BlockingIOError:
                continue
            except OSError as error:
                raise Failure(f"cannot read the password from PIROLDA_VNC_PASSWORD_FILE: {error}") from None
            if not chunk:
                break
            data += chunk
    finally:
        os.close(fd)
    line, newline, _ = data.partition(b"\n")
    if not newline and len(data) > PASSWORD_LINE_LIMIT:
        raise Failure(f"the first line of {path} is longer than {PASSWORD_LINE_LIMIT} bytes; "
                      "the password must be 6 to 8 characters")
    try:
        return line.decode("utf-8").rstrip("\r")
    except UnicodeDecodeError:
        raise Failure(f"the password in {path} must be 6 to 8 characters (ASCII letters, digits, punctuation)") \
            from None


def password_from_environment():
    """The password and where it comes from (a file's name, or None when made here)."""
    path = os.environ.get("PIROLDA_VNC_PASSWORD_FILE")
    if path is None:
        return "".join(secrets.choice(PASSWORD_ALPHABET) for _ in range(8)), None
    password = read_first_line(path)
    # VNC authentication uses only the first 8 bytes: a longer password would be cut silently.
    if not (password.isascii() and password.isprintable() and 6 <= len(password) <= 8):
        raise Failure(f"the password in {path} must be 6 to 8 characters (ASCII letters, digits, punctuation)")
    return password, path


def make_private_directory():
    """The run's private directory (mode 0700), held through its lock; and the lock's descriptor."""
    tmp = tempfile.mkdtemp(prefix=TMP_PREFIX)
    fd = os.open(os.path.join(tmp, TMP_LOCK), os.O_RDWR | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o600)
    fcntl.flock(fd, fcntl.LOCK_EX)
    return tmp, fd


def remove_left_behind():
    """Removes the private directories of earlier runs that were killed before
    they could clean up: those whose lock nobody holds."""
    top = tempfile.gettempdir()
    for name in os.listdir(top):
        if not name.startswith(TMP_PREFIX):
            continue
        path = os.path.join(top, name)
        try:
            info = os.lstat(path)
            if not stat.S_ISDIR(info.st_mode) or info.st_uid != os.getuid():
                continue
            # Not followed: a link there would lock someone else's file.
            fd = os.open(os.path.join(path, TMP_LOCK), os.O_RDWR | os.O_NOFOLLOW | os.O_CLOEXEC)
        except OSError:
            continue  # not one of ours, or one being made
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            continue  # its run is alive
        else:
            shutil.rmtree(path, ignore_errors=True)
        finally:
            os.close(fd)


ELSEWHERE = "choose another path with PIROLDA_VNC_SOCKET"


def socket_path_from_environment():
    """The socket's path, or None for one in the run's private directory."""
    path = os.environ.get("PIROLDA_VNC_SOCKET")
    if path is None:
        runtime = os.environ.get("XDG_RUNTIME_DIR")
        if not runtime or not os.path.isdir(runtime):
            return None
        # Another account's folder would hold the player's socket, or refuse it.
        owner = os.stat(runtime).st_uid
        if owner != os.getuid():
            raise Failure(f"XDG_RUNTIME_DIR is {runtime}, a folder of another account (uid {owner}), "
                          f"not this one's; set it to your own, or {ELSEWHERE}")
        path = os.path.join(runtime, "pirolda-vnc.socket")
    path = os.path.abspath(path)
    if len(os.fsencode(path)) > 107:
        raise Failure(f"PIROLDA_VNC_SOCKET is too long for a socket's path: {path}")
    folder = os.path.dirname(path)
    if not os.path.isdir(folder):
        raise Failure(f"PIROLDA_VNC_SOCKET: there is no directory {folder}")
    return path


class SocketLock:
    """The run's claim on a socket path: a lock on the file beside it, held
    until release(). The file goes with the lock; a run that took it meanwhile
    finds its file gone and takes the lock anew."""

    def __init__(self, socket_path):
        self.path = socket_path + ".lock"
        while True:
            self.fd = self._open()
            try:
                fcntl.flock(self.fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                holder = os.read(self.fd, 32).decode(errors="replace").strip() or "?"
                os.close(self.fd)
                raise Failure(f"{socket_path} is taken by another run of {NAME} (process {holder}); "
                              f"end that one, or {ELSEWHERE}") from None
            held = os.fstat(self.fd)
            try:
                now = os.lstat(self.path)
            except FileNotFoundError:
                now = None
            if now and (now.st_dev, now.st_ino) == (held.st_dev, held.st_ino):
                break
            os.close(self.fd)
        os.ftruncate(self.fd, 0)
        os.write(self.fd, f"{os.getpid()}\n".encode())

    def _open(self):
        try:
            info = os.lstat(self.path)
        except FileNotFoundError:
            info = None
        except OSError as error:
            raise Failure(f"cannot reach {self.path}: {error.strerror}; {ELSEWHERE}") from None
        if info and info.st_uid != os.getuid():
            raise Failure(f"{self.path} belongs to another account; {ELSEWHERE}")
        try:
            fd = os.open(self.path, os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW | os.O_CLOEXEC, 0o600)
        except OSError as error:
            # Where this fails, the server could not make its socket either: found now, before the build.
            raise Failure(f"cannot create the socket in {os.path.dirname(self.path)}: {error.strerror}; "
                          f"{ELSEWHERE}") from None
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            os.close(fd)
            raise Failure(f"{self.path} is there and is not a plain file; {ELSEWHERE}")
        return fd

    def release(self):
        try:
            os.unlink(self.path)
        except OSError:
            pass
        os.close(self.fd)


def check_free(path):
    """Fails when another program listens on the socket, or another account's
    socket is there; removes one left by a killed run of this account."""
    try:
        info = os.lstat(path)
    except FileNotFoundError:
        return
    except OSError as error:
        raise Failure(f"cannot reach {path}: {error.strerror}; {ELSEWHERE}") from None
    if not stat.S_ISSOCK(info.st_mode):
        raise Failure(f"{path} is there and is not a socket; {ELSEWHERE}")
    if info.st_uid != os.getuid():
        raise Failure(f"{path} is a socket of another account (uid {info.st_uid}); {ELSEWHERE}")
    with socket.socket(socket.AF_UNIX) as probe:
        try:
            probe.connect(path)
        except ConnectionRefusedError:
            pass
        except OSError as error:
            raise Failure(f"cannot check {path}: {error.strerror}; {ELSEWHERE}") from None
        else:
            raise Failure(f"{path} is in use by another program (another game?); {ELSEWHERE}")
    try:
        os.unlink(path)  # nobody listens: left by a run that was killed
    except FileNotFoundError:
        pass
    except OSError as error:
        raise Failure(f"cannot remove the old socket {path}: {error.strerror}; {ELSEWHERE}") from None


def tools():
    found = {name: shutil.which(name) for name in ("Xvnc", "vncpasswd", "xauth", "setpriv")}
    missing = [name for name, path in found.items() if not path]
    if missing:
        raise Failure(f"{' and '.join(missing)} not found; install the Debian packages "
                      "tigervnc-standalone-server, tigervnc-tools, xauth and util-linux")
    return found


def write_private(path, data):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(fd, "wb") as f:
        f.write(data)


def write_x_authority(xauth, path):
    """A cookie for any display of this machine: the display's number is the
    server's choice, made after it has read the file."""
    cookie = secrets.token_hex(16)
    name = b"MIT-MAGIC-COOKIE-1".hex()
    # xauth's numeric form: family (FamilyWild), address, display number, name, data.
    entry = f"ffff 0000  0000  {len(name) // 2:04x} {name} {len(cookie) // 2:04x} {cookie}\n"
    write_private(path, b"")
    subprocess.run([xauth, "-q", "-f", path, "nmerge", "-"], input=entry.encode(), check=True,
                   stdout=subprocess.DEVNULL)


def start_child(argv, **kwargs):
    """Starts a child in a process group of its own, so a Ctrl-C reaches only
    this script, which then stops the children in order; and killed with this
    script, whatever kills it (util-linux's setpriv sets that before it runs
    the program: nothing runs in the child between fork and exec here, where
    threads may be running). Kept in CHILDREN before a stop can act."""
    with stops:
        process = subprocess.Popen(["setpriv", "--pdeathsig", "TERM", "--", *argv], process_group=0, **kwargs)
        CHILDREN.append(process)
    return process


# What this run started, in order: ended the other way round.
CHILDREN = []


def end_children():
    while CHILDREN:
        end_group(CHILDREN.pop())


def end_group(process, grace=5):
    """Ends the child's whole process group (a build's ninja, moc, compilers), then reaps it."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(grace)
            return
        except subprocess.TimeoutExpired:
            pass


class XvncServer:
    def __init__(self, socket_path):
        self.socket_path = socket_path
        self.log = collections.deque(maxlen=40)
        self.logged_in = threading.Event()
        self.process = None
        self.display = None
        self.made = None

    def start(self, xvnc, tmp):
        read_end, write_end = os.pipe()
        try:
            self.process = start_child(
                [xvnc, "-displayfd", str(write_end), "-auth", os.path.join(tmp, "Xauthority"),
                 "-nolisten", "tcp", "-geometry", SCREEN, "-depth", "24", "-desktop", "pirolda",
                 # A socket only this account may open, and no TCP port at all.
                 "-rfbport", "-1", "-rfbunixpath", self.socket_path, "-rfbunixmode", "0600",
                 "-SecurityTypes", "VncAuth", "-rfbauth", os.path.join(tmp, "passwd"),
                 # Five failures in a row shut the socket for 10 s, then twice as long each time.
                 "-UseBlacklist=1", "-BlacklistThreshold=5", "-BlacklistTimeout=10",
                 # A viewer's window does not resize the game's screen: it scales the picture instead.
                 "-AcceptSetDesktopSize=0"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.PIPE)
        finally:
            os.close(write_end)
        self.reader = threading.Thread(target=self._read_log, daemon=True)
        self.reader.start()
        try:
            self.display = ":" + self._display_number(read_end)
        finally:
            os.close(read_end)
        # It writes the number once it listens; the socket is then there.
        try:
            made = os.lstat(self.socket_path)
        except FileNotFoundError:
            made = None
        if not made or not stat.S_ISSOCK(made.st_mode) or made.st_uid != os.getuid():
            raise Failure(f"the VNC server does not listen on {self.socket_path}\n{self.tail()}")
        self.made = (made.st_dev, made.st_ino)

    def remove_socket(self):
        """Removes the socket this server made, and nothing that took its place.
        Stopped before it said it listens, the server may still have made it:
        a socket of this account there that nobody listens on is then its."""
        try:
            now = os.lstat(self.socket_path)
        except OSError:
            return
        if self.made == (now.st_dev, now.st_ino):
            os.unlink(self.socket_path)
        elif self.made is None:
            try:
                check_free(self.socket_path)
            except Failure:
                pass

    def _read_log(self):
        for raw in self.process.stderr:
            line = raw.decode(errors="replace").rstrip()
            self.log.append(line)
            if LOGGED_IN in line:
                self.logged_in.set()

    def _display_number(self, fd):
        """Xvnc writes its display number once it takes X clients and VNC viewers."""
        deadline = time.monotonic() + START_TIMEOUT
        data = b""
        os.set_blocking(fd, False)
        while not data.endswith(b"\n"):
            try:
                chunk = os.read(fd, 16)
            except BlockingIOError:
                chunk = None
            if chunk:
                data += chunk
            elif chunk == b"" or self.process.poll() is not None:
                self.process.wait(5)
                self.reader.join(5)  # for the last lines, which say why
                raise Failure(f"the VNC server ended at start\n{self.tail()}")
            elif time.monotonic() > deadline:
                raise Failure(f"the VNC server did not start within {START_TIMEOUT} s\n{self.tail()}")
            else:
                time.sleep(0.02)
        return data.decode().strip()

    def ended(self, within=0.0):
        try:
            self.process.wait(within)
            return True
        except subprocess.TimeoutExpired:
            return False

    def tail(self):
        return "Xvnc said:\n  " + "\n  ".join(line for line in self.log if line.strip())


def build(source):
    # The release build, as scripts/play makes it for the desktop.
    for command in (["cmake", "--preset", "release"], ["cmake", "--build", "--preset", "release"]):
        process = start_child(command, cwd=source, stdout=subprocess.DEVNULL if "--build" not in command else None,
                              stdin=subprocess.DEVNULL)
        try:
            status = process.wait()
        finally:
            end_group(process)
        if status != 0:
            raise Failure("the build failed")
    return os.path.join(source, "build", "release", "pirolda")


def start_session_bus(tmp, env):
    """A session bus for the game alone, with the accessibility bus started on
    it, so that a screen reader on the server's desktop could read the game;
    it ends with the run. Returns its address, or None."""
    if not shutil.which("dbus-daemon"):
        return None
    bus = start_child(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                       "--address=unix:path=" + os.path.join(tmp, "bus")],
                      env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    bus.stdout.close()
    if not address:
        return None
    if shutil.which("dbus-send"):
        # Started on demand, the accessibility bus's launcher answers with its
        # address; where it is not installed, the game plays without one.
        subprocess.run(["dbus-send", f"--bus={address}", "--print-reply", "--reply-timeout=10000",
                        "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                       env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=15)
    return address


def play(program, socket_path, password, password_file, found, tmp):
    server = game = None
    try:
        obfuscated = subprocess.run([found["vncpasswd"], "-f"], input=password.encode(),
                                    capture_output=True, check=True).stdout
        write_private(os.path.join(tmp, "passwd"), obfuscated)
        # Without a cookie any local account could draw on the game's screen and read it.
        write_x_authority(found["xauth"], os.path.join(tmp, "Xauthority"))

        # Xvnc removes whatever is at the path: check again after the build.
        check_free(socket_path)
        server = XvncServer(socket_path)
        server.start(found["Xvnc"], tmp)
        source = f"the first line of {password_file}" if password_file else password
        print(f"The game waits for a VNC viewer on the socket {socket_path}\n"
              "(only this account may open it). On this machine, point the viewer at that path\n"
              f"(vncviewer {socket_path}); from another machine, first run\n"
              f"ssh -L 5900:{socket_path} <this machine>\n"
              "and point the viewer at localhost:5900.\n"
              f"Password: {source}\n"
              "The countdown starts once the viewer has logged in; Fájl > Kilépés (F4) ends the game.",
              flush=True)

        # The game's own desktop: the server's display and buses of its own.
        env = {k: v for k, v in os.environ.items() if not k.startswith(("WAYLAND_", "QT_QPA_", "DBUS_", "AT_SPI_"))}
        env.update(DISPLAY=server.display, XAUTHORITY=os.path.join(tmp, "Xauthority"), QT_QPA_PLATFORM="xcb")
        if not env.get("XDG_RUNTIME_DIR"):
            # No login session: Qt wants a private runtime folder, and this one goes with the run.
            env["XDG_RUNTIME_DIR"] = os.path.join(tmp, "runtime")
            os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        address = start_session_bus(tmp, env)
        # Without one the game starts none: the bus library would start one through X11 that outlives the run.
        if address:
            env["DBUS_SESSION_BUS_ADDRESS"] = address

        while not server.logged_in.wait(0.1):
            if server.ended():
                raise Failure(f"the VNC server ended before a viewer logged in\n{server.tail()}")

        game = start_child([program], env=env, stdin=subprocess.DEVNULL)
        while True:
            try:
                status = game.wait(0.2)
                break
            except subprocess.TimeoutExpired:
                pass
            if server.ended():
                break
        # The game ends at once when its X server goes; which went first does not matter.
        if server.ended(within=0.0 if game.poll() is None else 1.0):
            end_group(game)
            raise Failure(f"the VNC server ended during the game, and the game with it\n{server.tail()}")
        return status if status >= 0 else 128 - status
    finally:
        # The game first, then its bus, then its server; whatever a stop left half-started too.
        end_children()
        if server:
            server.remove_socket()


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--build", "--program"):
        print(f"usage: {argv[0]} --build SOURCE | --program PROGRAM", file=sys.stderr)
        return 2

    tmp = lock = tmp_lock = None
    try:
        stops.release()
        remove_left_behind()
        socket_path = socket_path_from_environment()
        if socket_path:
            lock = SocketLock(socket_path)
            check_free(socket_path)
        password, password_file = password_from_environment()
        found = tools()
        with stops:
            tmp, tmp_lock = make_private_directory()
        socket_path = socket_path or os.path.join(tmp, "socket")
        program = build(argv[2]) if argv[1] == "--build" else argv[2]
        status = play(program, socket_path, password, password_file, found, tmp)
    except Failure as error:
        print(f"{NAME}: {error}", file=sys.stderr)
        status = 1
    except Stopped as stopped:
        status = 128 + stopped.signum
    finally:
        # Nothing cuts the clean-up short: a stop that comes now is held for
        # good, and ends the run with its status once all is removed.
        stops.holds += 1
        end_children()
        if tmp:
            shutil.rmtree(tmp, ignore_errors=True)
            os.close(tmp_lock)
        if lock:
            lock.release()
    return 128 + stops.pending if stops.pending else status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
