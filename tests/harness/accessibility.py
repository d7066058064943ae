# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The accessibility bus of a private desktop, and plain snapshots of what a
program shows on it.

libatspi keeps its bus connection for the life of the process and cannot be
pointed at a second bus, so a process uses one desktop's bus at most: the
runner (cases.py) starts every case in a process and a desktop of its own.
"""

import dataclasses
import os
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM_NAME = "pirolda"
# Taken from this process's environment by the accessibility bus, which the
# session bus starts on the first request for it, as a desktop's start-up does.
ACTIVATION_ENVIRONMENT = ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY")


class Timeout(AssertionError):
    pass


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


_started = False


def start():
    """Starts the accessibility bus of this process's session bus and sets up
    libatspi on it; once per process, inside a desktop with a session bus."""
    global _started
    if _started:
        return
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        raise RuntimeError("no session bus: run this inside a private desktop (python3 -m tests.harness)")
    names = [name for name in ACTIVATION_ENVIRONMENT if name in os.environ]
    if names:
        subprocess.run(["dbus-update-activation-environment", *names], check=True, timeout=15)

    def address():
        reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               capture_output=True, text=True, timeout=5)
        return reply.returncode == 0 and reply.stdout.strip()

    poll(address, 15, what="the accessibility bus")
    # libatspi would take an address from here before asking the session bus.
    for name in [k for k in os.environ if k.startswith("AT_SPI_")]:
        del os.environ[name]
    Atspi.init()
    _started = True


def find_program(name=PROGRAM_NAME):
    """The program's live accessible application object, or None."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            # Without a main loop the cache would miss the program's change
            # events: every read goes to the program.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


# The roles libatspi 2.53 and later name otherwise, as the tests name them (as
# libatspi did up to 2.52), by their number, on which every version agrees.
RENAMED_ROLES = {Atspi.Role.PUSH_BUTTON: "push button"}


def role_name(acc):
    """acc's role, by the names the tests use whatever libatspi is installed."""
    role = acc.get_role()
    return RENAMED_ROLES.get(role) or Atspi.role_get_name(role)


def spoken_role(role):
    """How Orca says a role (an Atspi.Role): as this libatspi names it, so a
    push button is "push button" up to libatspi 2.52 and "button" from 2.53.
    An older libatspi has no names of its own to give (Orca asks the program,
    and Qt answers with libatspi's unlocalised name)."""
    return getattr(Atspi, "role_get_localized_name", Atspi.role_get_name)(role)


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


def snapshot(acc):
    """A Node tree of the live accessible object acc and all below it."""
    ext = acc.get_extents(Atspi.CoordType.SCREEN)
    states = acc.get_state_set()
    role = role_name(acc)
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
        children=[snapshot(acc.get_child_at_index(i)) for i in range(acc.get_child_count())],
    )
