# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Private desktops for test processes: a home and runtime folder of their own,
a clean environment, and as asked an X server (Debian's xvfb-run) and a session
bus (dbus-run-session). Both end with the command they were started for.

    python3 -m tests.harness [--screen WxH | --no-screen] [--no-bus] -- COMMAND ...

runs one command that way, from CMake or a shell script.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile

# The caller's own desktop must not leak in: its buses, its display, its Qt
# settings, its session and its own folders (the system's stay).
INHERITED = ("DBUS_", "AT_SPI_", "QT_", "WAYLAND_", "SWAYSOCK", "DISPLAY", "XAUTHORITY", "XDG_SESSION_",
             "XDG_CURRENT_DESKTOP", "XDG_SEAT", "XDG_VTNR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
             "XDG_CACHE_HOME", "XDG_STATE_HOME")
# What a desktop needs, by the Debian package that brings it.
NEEDED = {"xvfb-run": "xvfb", "Xvfb": "xvfb", "xauth": "xauth", "mcookie": "util-linux",
          "dbus-run-session": "dbus-daemon", "dbus-send": "dbus-bin",
          "dbus-update-activation-environment": "dbus-bin"}
# The folder that holds the tests package, from which its modules run.
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STOP_GRACE = 10  # seconds a stopped desktop gets to clean up after itself

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None)


def own_group_dying_with_us():
    """For preexec_fn: a process group of its own, so it can be ended with all
    its children; and killed with its parent, so a test run killed by a
    time-out leaves nothing behind."""
    os.setsid()
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def end_group(process, grace=3):
    """Ends a process started with own_group_dying_with_us(), and all its children."""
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


def missing_packages(needed):
    """The Debian packages of the tools in needed ({tool: package}) that are not installed."""
    return sorted({package for tool, package in needed.items() if not shutil.which(tool)})


def show_log(folder):
    """What the desktop's servers (Xvfb, the bus) said, for a run that failed."""
    try:
        with open(os.path.join(folder, "desktop.log"), encoding="utf-8", errors="replace") as f:
            said = f.read().strip()
    except OSError:
        return
    if said:
        print(f"--- the private desktop's X server and bus said ---\n{said[-6000:]}", file=sys.stderr)


class Desktop:
    """How a command is run: with an X server with a screen of that size (none
    when screen is None), with a session bus or not, in that locale."""

    def __init__(self, screen=(1024, 768), bus=True, locale="C.UTF-8"):
        self.screen = screen
        self.bus = bus
        self.locale = locale

    def needed(self):
        tools = ["xvfb-run", "Xvfb", "xauth", "mcookie"] if self.screen else []
        tools += ["dbus-run-session", "dbus-send", "dbus-update-activation-environment"] if self.bus else []
        return {tool: NEEDED[tool] for tool in tools}

    def argv(self, command, folder):
        argv = list(command)
        if self.bus:
            argv = ["dbus-run-session", "--"] + argv
        if self.screen:
            width, height = self.screen
            # -noreset: the server keeps its state between one X client and the next.
            argv = ["xvfb-run", "--auto-servernum", "--error-file", os.path.join(folder, "desktop.log"),
                    "--server-args", f"-screen 0 {width}x{height}x24 -noreset"] + argv
        return argv

    def environment(self, folder, extra=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith(INHERITED)}
        # TMPDIR too: xvfb-run's authority file goes with the rest.
        env.update(HOME=folder, XDG_RUNTIME_DIR=folder, TMPDIR=folder, LC_ALL=self.locale, LANG=self.locale)
        env.update(extra or {})
        return env

    def run(self, command, env=None, timeout=None, cwd=None):
        """Runs command in a desktop of its own and returns its exit status.
        The desktop and its folder go with the command; at the time-out, or
        when the caller is interrupted, the command is ended first. What the
        desktop's own servers say goes to a log in its folder; the command
        keeps the caller's standard output and error."""
        folder = tempfile.mkdtemp(prefix="pirolda-desktop-")
        out, errors = os.dup(1), os.dup(2)
        try:
            os.chmod(folder, 0o700)
            inner = ["sh", "-c", f'exec "$@" >&{out} 2>&{errors} {out}>&- {errors}>&-', "sh", *command]
            with open(os.path.join(folder, "desktop.log"), "wb") as log:
                process = subprocess.Popen(self.argv(inner, folder), env=self.environment(folder, env), cwd=cwd,
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(out, errors),
                                           preexec_fn=own_group_dying_with_us)
            try:
                status = process.wait(timeout)
            except BaseException:
                end_group(process, STOP_GRACE)
                show_log(folder)
                raise
            if status != 0:
                show_log(folder)
            return status
        finally:
            os.close(out)
            os.close(errors)
            shutil.rmtree(folder, ignore_errors=True)

    def run_module(self, module, args=(), **kwargs):
        """Runs python3 -m module args from the source folder in a desktop of its own; see run()."""
        return self.run([sys.executable, "-m", module, *args], cwd=SOURCE, **kwargs)
