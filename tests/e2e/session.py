"""One run of the real program on a private X server, session bus and
accessibility bus, driven by X input (xdotool) and read back from the
accessibility bus and the X server.

libatspi keeps its bus connection for the life of the process and cannot be
pointed at a second bus, so a process holds at most one Session: run_e2e.py
starts every case in a process of its own.
"""

import atexit
import ctypes
import dataclasses
import os
import shutil
import signal
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

MAIN_TITLE = "Lássuk, mennyire vagy gyors!"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None)
_used = False
_live = []


@atexit.register
def _stop_live_sessions():
    # An interrupted test method skips its clean-ups; the interpreter's exit does not.
    for session in list(_live):
        session.stop()


def _own_group_dying_with_us():
    # Own process group, so stop() can end a helper with all its children; and
    # killed with us, so a test run killed by a time-out leaves nothing behind.
    os.setsid()
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class Timeout(AssertionError):
    pass


@dataclasses.dataclass
class Node:
    """A snapshot of one accessible object: plain values, printable on failure."""

    role: str
    name: str
    x: int
    y: int
    width: int
    height: int
    showing: bool
    focused: bool
    text: str
    children: list

    @property
    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def contains(self, x, y):
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find_all(self, role=None, name=None, showing=None):
        return [
            n
            for n in self.walk()
            if (role is None or n.role == role)
            and (name is None or n.name == name)
            and (showing is None or n.showing == showing)
        ]

    def find(self, role=None, name=None, showing=None):
        found = self.find_all(role, name, showing)
        if len(found) != 1:
            raise LookupError(f"{len(found)} nodes with role={role!r} name={name!r}:\n{self.dump()}")
        return found[0]

    def dump(self, depth=0):
        flags = ("" if self.showing else " hidden") + (" focused" if self.focused else "")
        flags += f" text={self.text!r}" if self.text else ""
        line = f"{'  ' * depth}{self.role} {self.name!r} {self.x},{self.y} {self.width}x{self.height}{flags}"
        return "\n".join([line] + [c.dump(depth + 1) for c in self.children])


def _snapshot(acc):
    ext = acc.get_extents(Atspi.CoordType.SCREEN)
    states = acc.get_state_set()
    role = acc.get_role_name()
    return Node(
        role=role,
        name=acc.get_name() or "",
        x=ext.x,
        y=ext.y,
        width=ext.width,
        height=ext.height,
        showing=states.contains(Atspi.StateType.SHOWING),
        focused=states.contains(Atspi.StateType.FOCUSED),
        # An edit field's name is its label, if any; what it holds is its text.
        text=Atspi.Text.get_text(acc, 0, -1) if role in ("text", "spin button") else "",
        children=[_snapshot(acc.get_child_at_index(i)) for i in range(acc.get_child_count())],
    )


def poll(condition, timeout=5.0, interval=0.05, what="condition"):
    """Calls condition() until it returns something truthy; returns that."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = condition()
            if result:
                return result
        except (LookupError, GLib.Error) as error:
            last_error = error
        if time.monotonic() > deadline:
            detail = f"\nlast error: {last_error}" if last_error else ""
            raise Timeout(f"timed out after {timeout} s waiting for {what}{detail}")
        time.sleep(interval)


class Session:
    def __init__(self, program, locale="C.UTF-8", screen="1024x768", program_env=None):
        self.program = os.path.abspath(program)
        self.locale = locale
        self.screen = screen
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
        global _used
        if _used:
            raise RuntimeError("one Session per process: run the cases through run_e2e.py")
        _used = True
        _live.append(self)
        self.tmp = tempfile.mkdtemp(prefix="pirolda-e2e-")
        os.chmod(self.tmp, 0o700)
        inherited = ("DBUS_", "AT_SPI_", "QT_", "WAYLAND_")
        env = {k: v for k, v in os.environ.items() if not k.startswith(inherited)}
        env.update(XDG_RUNTIME_DIR=self.tmp, HOME=self.tmp, LC_ALL=self.locale, LANG=self.locale)
        env.pop("XAUTHORITY", None)
        self.env = env

        env["DISPLAY"] = self._start_x()
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self._start_a11y_bus()
        # libatspi reads the bus addresses from the environment at its first call.
        for name in [k for k in os.environ if k.startswith("AT_SPI_")]:
            del os.environ[name]
        os.environ.update(DISPLAY=env["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=env["DBUS_SESSION_BUS_ADDRESS"])
        Atspi.init()
        self.before_program()

        program_env = dict(env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **self.program_env)
        self.log_path = os.path.join(self.tmp, "pirolda.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                [self.program], env=program_env, stdout=log, stderr=subprocess.STDOUT,
                stdin=subprocess.DEVNULL, preexec_fn=_own_group_dying_with_us,
            )
        self.main_window_id = poll(lambda: self._window_id(MAIN_TITLE), 15, what="the main window on X")
        poll(self._find_app, 15, what="pirolda on the accessibility bus")
        self.focus_main()

    def before_program(self):
        """Starts what must listen from the program's first moment; for subclasses."""

    def _spawn(self, argv, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        with open(os.path.join(self.tmp, os.path.basename(argv[0]) + ".log"), "ab") as log:
            process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, stderr=log,
                                       preexec_fn=_own_group_dying_with_us, **kwargs)
        self.helpers.append(process)
        return process

    def _start_x(self):
        read_end, write_end = os.pipe()
        try:
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen}x24",
                         "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            number = _read_line(read_end, 15, "Xvfb's display number")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        return f":{number}"

    def _start_session_bus(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                          stdout=subprocess.PIPE)
        address = _read_line(bus.stdout.fileno(), 15, "the session bus address")
        bus.stdout.close()
        return address

    def _start_a11y_bus(self):
        self._spawn([BUS_LAUNCHER, "--launch-immediately"])

        def address():
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=5)
            return reply.returncode == 0 and reply.stdout.strip()

        poll(address, 15, what="the accessibility bus")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                pass
        for process in ([self.process] if self.process else []) + self.helpers[::-1]:
            _kill_group(process)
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
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "pirolda":
                # Without a main loop the cache would miss the program's change events.
                app.set_cache_mask(Atspi.Cache.NONE)
                self._app = app
                return app
        return None

    def tree(self):
        """A fresh snapshot of the program's whole accessible tree."""
        app = self._app or self._find_app()
        if app is None:
            raise LookupError("pirolda is not on the accessibility bus")
        app.clear_cache()
        self.last_tree = _snapshot(app)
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
            ids = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").split()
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
        self.x("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "30", text)


def _read_line(fd, timeout, what):
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while not data.endswith(b"\n"):
        try:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
        except BlockingIOError:
            if time.monotonic() > deadline:
                raise Timeout(f"no {what} within {timeout} s") from None
            time.sleep(0.02)
    if not data.strip():
        raise RuntimeError(f"no {what}: the process ended")
    return data.decode().strip()


def _kill_group(process):
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(3)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(3)
