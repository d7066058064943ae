# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""One run of the real program on the X server and the session bus of the
desktop this process runs in (see desktop.py), with its accessibility bus;
driven by X input (xdotool) and read back from the accessibility bus and the
X server. One Session per process (see accessibility.py).
"""

import atexit
import os
import re
import shutil
import subprocess
import tempfile

from . import accessibility
from .accessibility import Timeout, poll
from .desktop import end_group, own_group_dying_with_us
from .keys import plain

MAIN_TITLE = "Lássuk, mennyire vagy gyors!"
# What a Session needs beside its desktop, by the Debian package that brings it.
NEEDED = {"xdotool": "xdotool", "xwininfo": "x11-utils", "/usr/libexec/at-spi-bus-launcher": "at-spi2-core"}

_used = False
_live = []


@atexit.register
def _stop_live_sessions():
    # An interrupted test method skips its clean-ups; the interpreter's exit does not.
    for session in list(_live):
        session.stop()


class Session:
    def __init__(self, program, locale="C.UTF-8", program_env=None, main_title=MAIN_TITLE):
        self.program = os.path.abspath(program)
        self.main_title = main_title
        self.locale = locale
        self.program_env = program_env or {}
        self.tmp = None
        self.env = None
        self.helpers = []
        self.process = None
        self._app = None
        self.last_tree = None
        self.final_log = ""

    # --- start and stop -------------------------------------------------

    def start(self):
        """Starts everything; on failure the caller still calls stop()."""
        if "DISPLAY" not in os.environ:
            raise RuntimeError("no X server: run the cases through their runner (python3 -m tests.e2e)")
        self._begin()
        self.before_program()
        self._start_program(QT_QPA_PLATFORM="xcb")
        self.main_window_id = poll(lambda: self._window_id(self.main_title), 15, what="the main window on X")
        poll(self._find_app, 15, what="pirolda on the accessibility bus")
        self.focus_main()

    def _begin(self):
        global _used
        if _used:
            raise RuntimeError("one Session per process: run the cases through their runner")
        _used = True
        _live.append(self)
        self.tmp = tempfile.mkdtemp(prefix="pirolda-session-")
        # The desktop's environment, in the session's locale, for the program and the helpers.
        self.env = dict(os.environ, LC_ALL=self.locale, LANG=self.locale)
        accessibility.start()

    def _start_program(self, **env):
        program_env = dict(self.env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **env,
                           **self.program_env)
        self.log_path = os.path.join(self.tmp, "pirolda.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                [self.program], env=program_env, stdout=log, stderr=subprocess.STDOUT,
                stdin=subprocess.DEVNULL, preexec_fn=own_group_dying_with_us,
            )

    def before_program(self):
        """Starts what must listen from the program's first moment; for subclasses."""

    def _spawn(self, argv, name=None, **kwargs):
        """Starts a helper, both its outputs in the log named after it (some,
        Orca, say why they end on standard output)."""
        with open(self.helper_log(name or os.path.basename(argv[0])), "ab") as log:
            kwargs.setdefault("stdout", log)
            process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, stderr=log,
                                       preexec_fn=own_group_dying_with_us, **kwargs)
        self.helpers.append(process)
        return process

    def helper_log(self, name):
        return os.path.join(self.tmp, name + ".log")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                pass
        for process in ([self.process] if self.process else []) + self.helpers[::-1]:
            end_group(process)
        self.helpers = []
        self._app = None
        if self in _live:
            _live.remove(self)
        self.final_log = self.log()
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def report(self):
        """What the session saw last, for a failing case."""
        seen = self.last_tree.dump() if self.last_tree else "(no accessible tree read)"
        log = self.final_log or self.log()
        return f"--- last accessible tree ---\n{seen}\n--- program output ---\n{log or '(none)'}"

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except (OSError, AttributeError):
            return ""

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout(f"pirolda still running {timeout} s later") from None

    # --- reading ----------------------------------------------------------

    def _find_app(self):
        self._app = accessibility.find_program()
        return self._app

    def tree(self):
        """A fresh snapshot of the program's whole accessible tree."""
        app = self._app or self._find_app()
        if app is None:
            raise LookupError("pirolda is not on the accessibility bus")
        app.clear_cache()
        self.last_tree = accessibility.snapshot(app)
        return self.last_tree

    def window(self, title):
        """The showing top-level window with that title, or None."""
        for top in self.tree().children:
            if top.name == title and top.showing:
                return top
        return None

    def wait_window(self, title, timeout=5.0):
        return poll(lambda: self.window(title), timeout, what=f"the window {title!r}")

    def wait_no_window(self, title, timeout=5.0):
        poll(lambda: self.window(title) is None, timeout, what=f"the window {title!r} to close")
        if self.process.poll() is None:
            self.focus_main()

    def focus_main(self):
        # There is no window manager to hand the keyboard focus back to the
        # main window when a dialog goes, so do what it would do.
        self.x("xdotool", "windowfocus", "--sync", self.main_window_id)

    def x(self, *args):
        """Runs an X client (xdotool, xwininfo, ...) on the session's display."""
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=15)
        if result.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def focus_window(self, title):
        """Gives the window with that title the keyboard focus, as a window
        manager would give it to a modal dialog whose owner was clicked."""
        self.x("xdotool", "windowfocus", "--sync", self._window_id(title))

    def x_window_shown(self, title):
        """Whether a window with that title is mapped on the X server; quicker
        than the accessibility bus, for a check between two quick clicks."""
        return self._window_id(title) is not None

    def _window_id(self, title):
        try:
            # a pattern: a title's own "?" or "." must match itself
            ids = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$").split()
        except RuntimeError:
            return None  # xdotool fails when nothing matches
        return ids[0] if ids else None

    def x_geometry(self, window_id):
        """(x, y, width, height) of an X window, as the X server has it."""
        info = self.x("xwininfo", "-id", window_id)
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        keys = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        return tuple(int(fields[k]) for k in keys)

    # --- X input ----------------------------------------------------------

    # Pointer moves go in the same xdotool call as the button action after
    # them, so they reach the X server in order (and "mousemove --sync" would
    # hang when the pointer is already there).
    def click(self, x, y, button=1):
        self.x("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def press(self, x, y, button=1):
        self.x("xdotool", "mousemove", str(x), str(y), "mousedown", str(button))

    def release(self, x, y, button=1):
        self.x("xdotool", "mousemove", str(x), str(y), "mouseup", str(button))

    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "30", *(plain(key, self.env["DISPLAY"]) for key in keys))

    def type(self, text):
        self.x("xdotool", "type", "--delay", "30", text)

