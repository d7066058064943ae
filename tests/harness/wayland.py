# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""One run of the real program in a headless Wayland compositor (sway) on the
session bus of the desktop this process runs in (one with no X server), driven
by the compositor's own pointer and by a virtual keyboard, and read back from
the accessibility bus and the compositor's tree.

The program starts as a player's desktop would start it: WAYLAND_DISPLAY,
XDG_SESSION_TYPE=wayland and the X server beside the compositor in DISPLAY,
and no QT_QPA_PLATFORM; the program picks its window system itself.
"""

import json
import os
import pwd
import subprocess
import sys

from .accessibility import Timeout, poll
from .desktop import own_group_dying_with_us
from .session import MAIN_TITLE, Session

SCREEN = (1280, 1024)
BUTTON_NAMES = {1: "button1", 2: "button2", 3: "button3"}
# evdev key codes, and the modifiers' masks in the US keymap.
KEY_CODES = dict(Escape=1, BackSpace=14, Tab=15, Return=28, F1=59, F2=60, F3=61, F4=62, F5=63,
                 **{str(d): 2 + (d - 1) % 10 for d in range(10)},
                 **{c: i for i, c in zip(range(16, 26), "qwertyuiop")},
                 **{c: i for i, c in zip(range(30, 39), "asdfghjkl")},
                 **{c: i for i, c in zip(range(44, 51), "zxcvbnm")})
MODIFIERS = {"shift": (42, 1), "ctrl": (29, 4), "alt": (56, 8)}

SWAY_CONFIG = f"""\
output HEADLESS-1 resolution {SCREEN[0]}x{SCREEN[1]} position 0 0
xwayland enable
focus_follows_mouse no
"""


class WaylandSession(Session):
    def start(self):
        if "DISPLAY" in os.environ:
            raise RuntimeError("an X server beside the compositor's own: run the cases through their runner")
        self._begin()
        for name in ("SWAYSOCK", "XDG_SESSION_TYPE"):
            self.env.pop(name, None)
        self._start_sway()
        self._start_input_devices()
        display = self._xwayland_display()
        self.env["DISPLAY"] = display  # for the X tools that read window properties
        self._start_program(XDG_SESSION_TYPE="wayland")
        poll(lambda: self.node(MAIN_TITLE), 15, what="the main window in the compositor")
        poll(self._find_app, 15, what="pirolda on the accessibility bus")

    def _start_sway(self):
        config = os.path.join(self.tmp, "sway.conf")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG)
        env = dict(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        argv = ["sway", "--config", config]
        if os.geteuid() == 0:
            # sway refuses to run as root; in a user namespace it runs as an
            # ordinary account that still owns our files. The X server it
            # starts admits its own account by name, so the account must be
            # one every system has: nobody (base-passwd), never a uid a fresh
            # system may lack.
            nobody = pwd.getpwnam("nobody")
            argv = ["unshare", "--user", f"--map-user={nobody.pw_uid}", f"--map-group={nobody.pw_gid}"] + argv
        self.env.update(env)
        sway = self._spawn(argv, name="sway")
        self.sway_log = self.helper_log("sway")

        runtime = self.env["XDG_RUNTIME_DIR"]

        def sockets():
            if sway.poll() is not None:
                raise RuntimeError(f"sway ended ({sway.returncode}) before it listened:\n{self._sway_said()}")
            names = os.listdir(runtime)
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            wayland = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            return ipc and wayland and (ipc[0], wayland[0])

        try:
            ipc, wayland = poll(sockets, 15, what="sway's sockets")
        except Timeout as timeout:
            raise Timeout(f"{timeout}; sway said:\n{self._sway_said()}") from None
        self.env["SWAYSOCK"] = os.path.join(runtime, ipc)
        self.env["WAYLAND_DISPLAY"] = wayland
        for name in env:
            del self.env[name]

    def stop(self):
        if self.tmp and getattr(self, "sway_log", None):
            self.final_sway_log = self._sway_said()
        super().stop()

    def report(self):
        said = getattr(self, "final_sway_log", None) or (self._sway_said() if self.tmp else "(none)")
        return f"{super().report()}\n--- sway and its X server ---\n{said}"

    def _sway_said(self):
        try:
            with open(self.sway_log, encoding="utf-8", errors="replace") as f:
                return f.read().strip()[-6000:] or "(nothing)"
        except OSError:
            return "(no log)"

    def _start_input_devices(self):
        with open(os.path.join(self.tmp, "wayland_seat.log"), "ab") as log:
            self.seat = subprocess.Popen(
                [sys.executable, "-m", "tests.harness.wayland_seat"], env=self.env,
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True,
                preexec_fn=own_group_dying_with_us)
        self.helpers.append(self.seat)
        line = self.seat.stdout.readline().strip()
        if line != "ready":
            raise RuntimeError(f"wayland_seat.py said {line!r} (see its log)")
        poll(lambda: self.sway("-t", "get_seats")[0]["capabilities"] == 3, 5,
             what="the seat to offer a pointer and a keyboard")

    def _xwayland_display(self):
        target = os.path.join(self.tmp, "display")
        self.sway_command(f'exec printf %s "$DISPLAY" > {target}')

        def display():
            with open(target) as f:
                return f.read().strip()

        return poll(lambda: os.path.exists(target) and display(), 5, what="the X server's display name")

    # --- the compositor ---------------------------------------------------

    def sway(self, *args):
        result = subprocess.run(["swaymsg", "--raw", *args], env=self.env, capture_output=True, text=True,
                                timeout=15)
        if result.returncode != 0:
            raise RuntimeError(f"swaymsg {' '.join(args)} failed: {result.stdout}{result.stderr}")
        return json.loads(result.stdout)

    def sway_command(self, command):
        replies = self.sway(command)
        failed = [r for r in replies if not r.get("success")]
        if failed:
            raise RuntimeError(f"sway refused {command!r}: {failed}")

    def nodes(self):
        """Every window in the compositor's tree, as a flat list of its nodes."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("name") is not None:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.sway("-t", "get_tree"))
        return found

    def node(self, title):
        matches = [n for n in self.nodes() if n["name"] == title]
        return matches[0] if matches else None

    @staticmethod
    def content(node):
        """The window's content area on the output: (x, y, width, height)."""
        r, w = node["rect"], node["window_rect"]
        return r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]

    # --- input ------------------------------------------------------------

    def _cursor(self, x, y, action, button):
        self.sway_command(f"seat seat0 cursor set {x} {y}; seat seat0 cursor {action} {BUTTON_NAMES[button]}")

    def click(self, x, y, button=1):
        self._cursor(x, y, "press", button)
        self.sway_command(f"seat seat0 cursor release {BUTTON_NAMES[button]}")

    def press(self, x, y, button=1):
        self._cursor(x, y, "press", button)

    def release(self, x, y, button=1):
        self._cursor(x, y, "release", button)

    def _key_event(self, code, pressed, mods):
        self.seat.stdin.write(f"key {code} {int(pressed)} {mods}\n")
        self.seat.stdin.flush()
        answer = self.seat.stdout.readline().strip()
        if answer != "ok":
            raise RuntimeError(f"the virtual keyboard said {answer!r}")

    def key(self, *keys):
        """Keys by name, as xdotool takes them: "F3", "Return", "ctrl+a"."""
        for key in keys:
            *modifiers, name = key.split("+")
            mods = 0
            for m in modifiers:
                code, mask = MODIFIERS[m]
                mods |= mask
                self._key_event(code, True, mods)
            self._key_event(KEY_CODES[name], True, mods)
            self._key_event(KEY_CODES[name], False, mods)
            for m in reversed(modifiers):
                code, mask = MODIFIERS[m]
                mods &= ~mask
                self._key_event(code, False, mods)

    def type(self, text):
        self.key(*text)

    def focus_main(self):
        pass  # the compositor gives the focus back when a dialog goes

