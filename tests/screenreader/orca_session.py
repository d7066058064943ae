# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A Session with the real Orca screen reader listening on its buses, its
speech written to a debug file instead of a speech synthesizer."""

import os
import re
import signal
import subprocess
import threading
import tty

from ..harness.accessibility import Timeout, poll
from ..harness.session import Session

# One utterance: the text, then the voice it is spoken in; the text may hold
# quotes, and its line breaks come indented in the file.
_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{", re.DOTALL)
_CONTINUED = "\n" + " " * 18


class OrcaSession(Session):
    def __init__(self, program, locale="C.UTF-8", **options):
        super().__init__(program, locale, **options)
        self.orca = None
        self.debug_path = None
        self.final_speech = []
        self._terminal = None

    def before_program(self):
        for name in ("config", "data", "cache"):
            os.makedirs(os.path.join(self.tmp, name), exist_ok=True)
        self.env.update(XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                        XDG_DATA_HOME=os.path.join(self.tmp, "data"),
                        XDG_CACHE_HOME=os.path.join(self.tmp, "cache"),
                        GSETTINGS_BACKEND="memory")
        self.debug_path = os.path.join(self.tmp, "orca-debug.out")
        # Orca writes its debug file through a buffer that is only flushed
        # line by line when the file is a terminal: give it one, and copy.
        master, slave = os.openpty()
        tty.setraw(slave)
        # Held open until the end: the terminal must not hang up before Orca opens it.
        self._terminal = slave
        # Speech disabled: no synthesizer is started, and what would have been
        # spoken is still written to the debug file.
        orca = ["orca", "--debug-file", os.ttyname(slave), "-d", "speech"]
        # Orca refuses to start while any other Orca of the same account runs
        # on the machine (it asks pgrep): the player's own screen reader, or
        # another run of these tests. In a PID namespace of its own it sees
        # only itself.
        private = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
        if os.geteuid() != 0:
            private[1:1] = ["--user", "--map-current-user"]
        self.orca = self._spawn(private + orca, name="orca")
        threading.Thread(target=_copy, args=(master, self.debug_path), daemon=True).start()

        def started():
            if self.orca.poll() is not None:
                # Orca says why on standard output (no desktop to connect to, say).
                said = self.orca_log() or "(nothing)"
                raise RuntimeError(f"Orca ended ({self.orca.returncode}); it said:\n{said}")
            # The last line before Orca's event loop: Orca 43's, then Orca 48's and later.
            text = self.debug_text()
            return "ORCA: Startup complete" in text or "ORCA: Starting Atspi main event loop" in text

        poll(started, 30, 0.1, what="Orca to start")

    def orca_log(self):
        try:
            with open(self.helper_log("orca"), encoding="utf-8", errors="replace") as f:
                return f.read().strip()
        except (OSError, TypeError):
            return ""

    def stop(self):
        if self.tmp:
            self.final_speech = self.spoken()
        super().stop()
        if self._terminal is not None:
            os.close(self._terminal)
            self._terminal = None

    def debug_text(self):
        try:
            with open(self.debug_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def spoken(self):
        """Everything Orca has said so far, one utterance a string."""
        if not self.tmp:
            return self.final_speech
        text = self.debug_text().replace("\r\n", "\n")
        return [m.group(1).replace(_CONTINUED, "\n") for m in _SPOKEN.finditer(text)]

    def mark(self):
        """A point in the speech to wait from."""
        return len(self.spoken())

    def wait_spoken(self, pattern, since, timeout=10.0):
        """The first utterance after since that matches the regular expression pattern."""
        wanted = re.compile(pattern)

        def said():
            return next((u for u in self.spoken()[since:] if wanted.search(u)), None)

        try:
            return poll(said, timeout, 0.1, what=f"Orca to say /{pattern}/")
        except Timeout:
            raise Timeout(f"Orca never said /{pattern}/; it said:\n" +
                          "\n".join(self.spoken()[since:])) from None


class LateRegistryOrcaSession(OrcaSession):
    """An OrcaSession whose accessibility registry is stopped as the program
    starts and continues `late` seconds later, as on a cold or busy desktop."""

    def __init__(self, program, late=3.0, **options):
        super().__init__(program, **options)
        self.late = late
        self.registry = None
        self.continued = threading.Event()

    def before_program(self):
        super().before_program()
        self.registry = self._registry_pid()
        os.kill(self.registry, signal.SIGSTOP)
        timer = threading.Timer(self.late, self._continue)
        timer.daemon = True
        timer.start()

    def _continue(self):
        if self.registry and not self.continued.is_set():
            os.kill(self.registry, signal.SIGCONT)
            self.continued.set()

    def stop(self):
        self._continue()
        super().stop()

    def _registry_pid(self):
        def ask(*argv):
            reply = subprocess.run(["dbus-send", "--print-reply=literal", *argv], env=self.env,
                                   capture_output=True, text=True, timeout=10, check=True)
            return reply.stdout.split()[-1]

        address = ask("--session", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        return int(ask(f"--bus={address}", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.a11y.atspi.Registry"))


def _copy(fd, path):
    with open(path, "ab", buffering=0) as out:
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # the terminal hangs up when Orca has gone
                break
            if not chunk:
                break
            out.write(chunk)
    os.close(fd)
