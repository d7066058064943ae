#!/usr/bin/env python3
"""Plays the game on a machine without a display: starts a TigerVNC X server
(Xvnc) that takes VNC viewers on 127.0.0.1 only and asks them for a password,
and starts the game on it once the first viewer has logged in, so the countdown
does not run while nobody can see it. The game's end ends the server; the
script exits with the game's status.

    scripts/play-vnc.py PROGRAM        (scripts/play --vnc builds and runs this)
    scripts/play-vnc.py --check        only checks the settings below

PIROLDA_VNC_PORT            the VNC port, 5900 if unset
PIROLDA_VNC_PASSWORD_FILE   a file whose first line is the password (6 to 8
                            characters); without it a new one is made and printed
"""

import collections
import ctypes
import os
import secrets
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

NAME = "scripts/play --vnc"
SCREEN = "800x600"
# Xvnc logs this once a viewer has passed authentication (TigerVNC 1.12).
LOGGED_IN = "Server default pixel format"
START_TIMEOUT = 20
# Letters and digits that cannot be mistaken for one another when typed from the screen.
PASSWORD_ALPHABET = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


class Failure(Exception):
    """A problem the player can fix, said in one message."""


class Stopped(Exception):
    def __init__(self, signum):
        super().__init__(signum)
        self.signum = signum


def port_from_environment():
    text = os.environ.get("PIROLDA_VNC_PORT", "5900")
    if not (text.isascii() and text.isdigit() and 1 <= int(text) <= 65535):
        raise Failure(f"PIROLDA_VNC_PORT must be a port number from 1 to 65535, not {text!r}")
    return int(text)


def password_from_environment():
    """The password and where it comes from (a file's name, or None when made here)."""
    path = os.environ.get("PIROLDA_VNC_PASSWORD_FILE")
    if path is None:
        return "".join(secrets.choice(PASSWORD_ALPHABET) for _ in range(8)), None
    try:
        with open(path, encoding="utf-8") as f:
            password = f.readline().rstrip("\r\n")
    except (OSError, UnicodeDecodeError) as error:
        raise Failure(f"cannot read the password from PIROLDA_VNC_PASSWORD_FILE: {error}") from None
    # VNC authentication uses only the first 8 bytes: a longer password would be cut silently.
    if not (password.isascii() and password.isprintable() and 6 <= len(password) <= 8):
        raise Failure(f"the password in {path} must be 6 to 8 characters (ASCII letters, digits, punctuation)")
    return password, path


def tools():
    found = {name: shutil.which(name) for name in ("Xvnc", "vncpasswd")}
    missing = [name for name, path in found.items() if not path]
    if missing:
        raise Failure(f"{' and '.join(missing)} not found; install the Debian packages "
                      "tigervnc-standalone-server and tigervnc-tools")
    return found


def write_private(path, data):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(fd, "wb") as f:
        f.write(data)


def x_authority(cookie):
    """An X authority file entry for any display of this machine."""

    def field(data):
        return len(data).to_bytes(2, "big") + data

    family_wild = b"\xff\xff"
    return family_wild + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1") + field(cookie)


def _child_setup():
    # A group of its own, so a Ctrl-C reaches only this script, which then
    # stops the children in order; and killed with this script, whatever kills it.
    os.setpgid(0, 0)
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def listens(pid, port):
    """Whether process pid has a socket listening on 127.0.0.1:port."""
    wanted = f"0100007F:{port:04X}"
    inodes = set()
    with open("/proc/net/tcp") as table:
        for line in list(table)[1:]:
            fields = line.split()
            if fields[1] == wanted and fields[3] == "0A":
                inodes.add(f"socket:[{fields[9]}]")
    fd_dir = f"/proc/{pid}/fd"
    try:
        return any(os.readlink(os.path.join(fd_dir, fd)) in inodes for fd in os.listdir(fd_dir))
    except FileNotFoundError:
        return False


class XvncServer:
    def __init__(self, port):
        self.port = port
        self.log = collections.deque(maxlen=40)
        self.logged_in = threading.Event()
        self.process = None
        self.display = None

    def start(self, xvnc, tmp):
        port = self.port
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                [xvnc, "-displayfd", str(write_end), "-auth", os.path.join(tmp, "Xauthority"),
                 "-nolisten", "tcp", "-geometry", SCREEN, "-depth", "24", "-desktop", "pirolda",
                 "-rfbport", str(port), "-interface", "127.0.0.1", "-UseIPv6=0",
                 "-SecurityTypes", "VncAuth", "-rfbauth", os.path.join(tmp, "passwd")],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.PIPE, preexec_fn=_child_setup)
        finally:
            os.close(write_end)
        self.reader = threading.Thread(target=self._read_log, daemon=True)
        self.reader.start()
        try:
            self.display = ":" + self._display_number(read_end)
        finally:
            os.close(read_end)
        if not listens(self.process.pid, port):
            raise Failure(f"the VNC server does not listen on 127.0.0.1:{port}\n{self.tail()}")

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
                raise Failure(self._why_not_started())
            elif time.monotonic() > deadline:
                raise Failure(f"the VNC server did not start within {START_TIMEOUT} s\n{self.tail()}")
            else:
                time.sleep(0.02)
        return data.decode().strip()

    def _why_not_started(self):
        if any("Address already in use" in line for line in self.log):
            return (f"port {self.port} on 127.0.0.1 is taken by another program; "
                    "choose another one with PIROLDA_VNC_PORT")
        return f"the VNC server ended at start\n{self.tail()}"

    def tail(self):
        return "Xvnc said:\n  " + "\n  ".join(line for line in self.log if line.strip())


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def play(program, port, password, password_file, found):
    tmp = tempfile.mkdtemp(prefix="pirolda-vnc-")  # mode 0700
    server = game = None
    try:
        obfuscated = subprocess.run([found["vncpasswd"], "-f"], input=password.encode(),
                                    capture_output=True, check=True).stdout
        write_private(os.path.join(tmp, "passwd"), obfuscated)
        # Without a cookie any local account could draw on the game's screen and read it.
        write_private(os.path.join(tmp, "Xauthority"), x_authority(secrets.token_bytes(16)))

        server = XvncServer(port)
        server.start(found["Xvnc"], tmp)
        source = f"the first line of {password_file}" if password_file else password
        print(f"The game waits for a VNC viewer on 127.0.0.1:{port} (this machine only; from another machine\n"
              f"run ssh -L {port}:127.0.0.1:{port} <this machine> and connect the viewer to localhost:{port}).\n"
              f"Password: {source}\n"
              "The countdown starts once the viewer has logged in; Fájl > Kilépés (F4) ends the game.",
              flush=True)
        while not server.logged_in.wait(0.1):
            if server.process.poll() is not None:
                raise Failure(f"the VNC server ended before a viewer logged in\n{server.tail()}")

        env = {k: v for k, v in os.environ.items() if not k.startswith(("WAYLAND_", "QT_QPA_"))}
        env.update(DISPLAY=server.display, XAUTHORITY=os.path.join(tmp, "Xauthority"), QT_QPA_PLATFORM="xcb")
        game = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, preexec_fn=_child_setup)
        while True:
            try:
                status = game.wait(0.2)
                break
            except subprocess.TimeoutExpired:
                pass
            if server.process.poll() is not None:
                raise Failure(f"the VNC server ended during the game\n{server.tail()}")
        return status if status >= 0 else 128 - status
    finally:
        if game:
            stop_process(game)
        if server and server.process:
            stop_process(server.process)
        shutil.rmtree(tmp, ignore_errors=True)


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} PROGRAM | --check", file=sys.stderr)
        return 2

    def stop(signum, frame):
        # Once: a second signal must not cut the clean-up short.
        for other in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(other, signal.SIG_IGN)
        raise Stopped(signum)

    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, stop)
    try:
        port = port_from_environment()
        password, password_file = password_from_environment()
        found = tools()
        if argv[1] == "--check":
            return 0
        return play(argv[1], port, password, password_file, found)
    except Failure as error:
        print(f"{NAME}: {error}", file=sys.stderr)
        return 1
    except Stopped as stopped:
        return 128 + stopped.signum


if __name__ == "__main__":
    sys.exit(main(sys.argv))
