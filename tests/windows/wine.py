# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program under Wine, on the private X server of the desktop this
process runs in (see tests/harness/desktop.py): a Wine prefix of its own,
real X input (xdotool), and the screen read back from the X server.

Wine gives the X server nothing of Qt's accessibility, so what the game shows
is read from its pixels: the board is the one 400 x 400 area of its sky blue,
and the target is what is not sky blue inside it.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import Gdk, GdkPixbuf, GLib  # noqa: E402

from ..harness.accessibility import Timeout, poll  # noqa: E402
from ..harness.desktop import end_group, own_group_dying_with_us  # noqa: E402

NEEDED = {"wine": "wine", "wineboot": "wine", "xdotool": "xdotool", "xwininfo": "x11-utils", "openbox": "openbox",
          "tesseract": "tesseract-ocr"}
MAIN_TITLE = "Lássuk, mennyire vagy gyors!"
SKY_BLUE = (166, 202, 240)
BOARD = 400
TARGET = (40, 30)
LEFT, RIGHT = 1, 3
# What the target says, and the button it names.
TARGET_WORDS = {"Bal": LEFT, "Jobb": RIGHT}
# Wine's own noise, the .NET and HTML engines it would offer to download, and
# the menu builder, which would copy a Start-menu entry to the Linux desktop.
WINE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"}


def wine_env(prefix, **extra):
    env = dict(os.environ, WINEPREFIX=prefix, **WINE_ENV)
    env.update(extra)
    return env


def new_prefix(folder):
    """A new, empty Wine prefix in folder (its first start takes some seconds)."""
    prefix = os.path.join(folder, "wine-prefix")
    subprocess.run(["wineboot", "--init"], env=wine_env(prefix), check=True, timeout=240,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_server(prefix)
    return prefix


def copy_of_template(folder=None):
    """A new prefix that no program has run in yet: a copy of the one the
    test run made once (PIROLDA_WINE_TEMPLATE), which is quicker than
    making one."""
    template = os.environ["PIROLDA_WINE_TEMPLATE"]
    prefix = os.path.join(folder or tempfile.mkdtemp(prefix="pirolda-prefix-"), "wine-prefix")
    shutil.copytree(template, prefix, symlinks=True)
    return prefix


def read_text(picture, scale=4, layout=11, chars=None):
    """The text of a piece of the screen, read by Tesseract from the picture
    enlarged (it reads letters of some 30 pixels best); layout is Tesseract's
    page segmentation mode (11: words anywhere, 8: one word), chars the only
    letters it may read, if given."""
    folder = tempfile.mkdtemp(prefix="pirolda-ocr-")
    try:
        path = os.path.join(folder, "shown.png")
        picture.save(path, scale)
        options = ["-c", f"tessedit_char_whitelist={chars}"] if chars else []
        result = subprocess.run(["tesseract", path, "stdout", "--psm", str(layout), *options], capture_output=True,
                                text=True,
                                timeout=60, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
        return result.stdout
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def wait_for_server(prefix):
    """Waits until the prefix's Wine server and its programs have ended."""
    subprocess.run(["wineserver", "--wait"], env=wine_env(prefix), timeout=120, check=False)


def stop_server(prefix):
    subprocess.run(["wineserver", "--kill"], env=wine_env(prefix), timeout=30, check=False,
                   stderr=subprocess.DEVNULL)


def reg_text(raw):
    """A value of Wine's registry files as text: its quotes and escapes undone."""
    text = raw[raw.index('"') + 1:raw.rindex('"')]
    return re.sub(r"\\x([0-9a-fA-F]{1,4})|\\(.)",
                  lambda m: chr(int(m.group(1), 16)) if m.group(1) else m.group(2), text)


def registry(prefix, hive):
    """{key: {value name: raw value}} of one of the prefix's registry files."""
    keys, key = {}, None
    with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                key = line[1:line.rindex("]")].replace("\\\\", "\\")
                keys[key] = {}
            elif key and line.startswith("@="):
                keys[key]["@"] = line[2:]
            elif key and (value := re.match(r'("(?:[^"\\]|\\.)*")=(.*)', line)):
                keys[key][reg_text(value.group(1))] = value.group(2)
    return keys


def snapshot(prefix):
    """Every file of the prefix, and every registry key."""
    files = set()
    for folder, _, names in os.walk(prefix):
        for name in names:
            files.add(os.path.relpath(os.path.join(folder, name), prefix))
    keys = {hive: set(registry(prefix, hive)) for hive in ("system.reg", "user.reg")}
    return files, keys


def prefix_state(prefix):
    """What a program may change in the prefix: each file with its size and
    time, each registry key with its values."""
    files = {}
    for folder, _, names in os.walk(prefix):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                status = os.stat(path)
                files[os.path.relpath(path, prefix)] = (status.st_size, status.st_mtime_ns)
    return files, {hive: registry(prefix, hive) for hive in ("system.reg", "user.reg", "userdef.reg")}


def changes(before, after):
    """The files and registry values that are new or changed from before to after, and those gone."""
    files = sorted(path for path in set(before[0]) | set(after[0]) if before[0].get(path) != after[0].get(path))
    values = []
    for hive, keys in after[1].items():
        old = before[1].get(hive, {})
        for key in set(keys) | set(old):
            for name in set(keys.get(key, {})) | set(old.get(key, {})):
                if keys.get(key, {}).get(name) != old.get(key, {}).get(name):
                    values.append(f"{hive}: [{key}] {name}")
            if key not in old or key not in keys:
                values.append(f"{hive}: [{key}]")
    return files, sorted(values)


def unix_path(prefix, windows_path):
    """Where a C:\\ path of the prefix is on this machine."""
    drive, _, rest = windows_path.partition(":\\")
    assert drive.upper() == "C", windows_path
    return os.path.join(prefix, "drive_c", *rest.split("\\"))


class Picture:
    """A piece of the screen, read once."""

    def __init__(self, x, y, width, height):
        root = Gdk.get_default_root_window()
        pixbuf = Gdk.pixbuf_get_from_window(root, x, y, width, height)
        self.x, self.y, self.width, self.height = x, y, width, height
        channels = pixbuf.get_n_channels()
        data, stride = pixbuf.get_pixels(), pixbuf.get_rowstride()
        # Rows of RGB bytes, whatever the picture's own row padding and alpha.
        self.rows = []
        for row in range(height):
            line = data[row * stride:row * stride + width * channels]
            if channels == 4:
                line = b"".join(line[i:i + 3] for i in range(0, len(line), 4))
            self.rows.append(bytes(line))

    def columns(self, row, colour, equal, left, right):
        """The first and last column in [left, right) whose pixel is (or is
        not, equal False) colour, or None."""
        line, pixel = self.rows[row], bytes(colour)
        hits = [c for c in range(left, right) if (line[3 * c:3 * c + 3] == pixel) == equal]
        return (hits[0], hits[-1]) if hits else None

    def box(self, colour, equal=True, inside=None):
        """The bounding box (x, y, width, height), in screen pixels, of the
        pixels that are (or, equal False, are not) colour, within inside
        (screen pixels; the whole picture by default)."""
        if inside:
            x0, y0, w, h = inside[0] - self.x, inside[1] - self.y, inside[2], inside[3]
        else:
            x0, y0, w, h = 0, 0, self.width, self.height
        pixel = bytes(colour)
        plain = pixel * w
        found = []
        for row in range(y0, y0 + h):
            segment = self.rows[row][3 * x0:3 * (x0 + w)]
            if equal and pixel not in segment or not equal and segment == plain:
                continue
            columns = self.columns(row, colour, equal, x0, x0 + w)
            if columns:
                found.append((row, *columns))
        if not found:
            return None
        left = min(f[1] for f in found)
        right = max(f[2] for f in found)
        return (self.x + left, self.y + found[0][0], right - left + 1, found[-1][0] - found[0][0] + 1)

    def save(self, path, scale=1):
        pixbuf = GdkPixbuf.Pixbuf.new_from_bytes(GLib.Bytes.new(b"".join(self.rows)), GdkPixbuf.Colorspace.RGB,
                                                 False, 8, self.width, self.height, 3 * self.width)
        if scale != 1:
            pixbuf = pixbuf.scale_simple(self.width * scale, self.height * scale, GdkPixbuf.InterpType.BILINEAR)
        pixbuf.savev(path, "png", [], [])

    def signature(self, box):
        """The pixels of a box given in screen pixels, to compare two looks of it."""
        x, y, w, h = box
        x -= self.x
        return b"".join(self.rows[row][3 * x:3 * (x + w)] for row in range(y - self.y, y - self.y + h))


class Board:
    """The board and its target as the screen shows them now."""

    def __init__(self, picture, box):
        self.box = box
        self.target = picture.box(SKY_BLUE, equal=False, inside=box)
        self.look = picture.signature(self.target) if self.target else None

    @property
    def target_centre(self):
        x, y, w, h = self.target
        return x + w // 2, y + h // 2


class WineSession:
    """One run of the Windows program in a Wine prefix on this desktop's X
    server, with a window manager as a Windows desktop has."""

    def __init__(self, program, prefix=None, env=None, main_title=MAIN_TITLE):
        self.program = program
        self.main_title = main_title
        self.tmp = tempfile.mkdtemp(prefix="pirolda-wine-")
        self.prefix = prefix
        self.extra_env = env or {}
        self.process = None
        self.helpers = []
        self.log_path = os.path.join(self.tmp, "pirolda.log")
        self.words = {}

    def start(self, args=(), wait=True):
        """Starts the program, and unless wait is False waits for its main window and focuses it."""
        if "DISPLAY" not in os.environ:
            raise RuntimeError("no X server: run the cases through their runner (python3 -m tests.windows)")
        if self.prefix is None:
            self.prefix = new_prefix(self.tmp)
        if not self.helpers:
            with open(os.path.join(self.tmp, "openbox.log"), "wb") as log:
                self.helpers.append(subprocess.Popen(["openbox"], stdout=log, stderr=log,
                                                     stdin=subprocess.DEVNULL, preexec_fn=own_group_dying_with_us))
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(["wine", self.program, *args],
                                            env=wine_env(self.prefix, **self.extra_env), stdout=log,
                                            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                            preexec_fn=own_group_dying_with_us)
        if wait:
            self.main_window_id = self.wait_window(self.main_title, 60)
            self.focus(self.main_window_id)

    def stop(self):
        if self.process and self.process.poll() is None:
            end_group(self.process)
        if self.prefix:
            stop_server(self.prefix)
        for helper in self.helpers:
            end_group(helper)
        self.helpers = []
        shutil.rmtree(self.tmp, ignore_errors=True)

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def wait_exit(self, timeout=15):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout(f"the program still runs {timeout} s later") from None

    # --- the X server ---------------------------------------------------

    def x(self, *args):
        result = subprocess.run(list(args), capture_output=True, text=True, timeout=15)
        if result.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def window_id(self, title):
        # xdotool's pattern meets Wine's window names in the C locale's
        # encoding, where a letter such as á does not match itself: any letter
        # outside ASCII matches, and the whole name, as UTF-8, is compared after.
        pattern = "".join(re.escape(c) if c.isascii() else "." for c in title)
        try:
            ids = self.x("xdotool", "search", "--onlyvisible", "--name", f"^{pattern}$").split()
        except RuntimeError:
            return None
        for window in ids:
            if self.x("xdotool", "getwindowname", window).strip() == title:
                return window
        return None

    def wait_window(self, title, timeout=10):
        return poll(lambda: self.window_id(title), timeout, what=f"the window {title!r}")

    def open_by_key(self, key, title, timeout=10):
        """Presses key until the window it opens is there. Now and then in
        whole runs of the tests, Wine lost a key sent while it was still
        activating the window it had just shown, as a player's second press
        would not notice; a key that never opens the window still fails."""
        deadline = time.monotonic() + timeout
        while True:
            self.key(key)
            try:
                return poll(lambda: self.window_id(title), 3, what=f"the window {title!r}")
            except Timeout:
                if time.monotonic() > deadline:
                    raise

    def wait_no_window(self, title, timeout=10):
        poll(lambda: self.window_id(title) is None, timeout, what=f"the window {title!r} to close")

    def geometry(self, window_id):
        """(x, y, width, height) of the window's client area, as the X server has it."""
        info = self.x("xwininfo", "-id", window_id)
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        keys = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        return tuple(int(fields[k]) for k in keys)

    def focus(self, window_id):
        self.x("xdotool", "windowactivate", "--sync", window_id)

    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "50", *keys)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "50", text)

    def release_on(self, x, y, button):
        """A whole click there: the press and its release, as a player makes them."""
        self.x("xdotool", "mousemove", str(x), str(y), "click", str(button))

    # --- the screen -----------------------------------------------------

    def picture_of(self, window_id):
        return Picture(*self.geometry(window_id))

    def board(self):
        """The board now: the one area of sky blue in the main window."""
        picture = self.picture_of(self.main_window_id)
        sky = picture.box(SKY_BLUE)
        if sky is None:
            raise LookupError("no sky-blue board in the main window")
        # The displays beside the board are sky blue too: the board is the
        # widest run of sky blue from the area's left edge, and the rows that
        # have sky blue in it.
        x0, y0 = sky[0] - picture.x, sky[1] - picture.y
        pixel = bytes(SKY_BLUE)

        def run(row):
            line, n = picture.rows[row], 0
            while x0 + n < picture.width and line[3 * (x0 + n):3 * (x0 + n) + 3] == pixel:
                n += 1
            return n

        width = max(run(row) for row in range(y0, y0 + sky[3]))
        rows = [row for row in range(y0, y0 + sky[3]) if picture.columns(row, SKY_BLUE, True, x0, x0 + width)]
        return Board(picture, (sky[0], picture.y + rows[0], width, len(rows)))

    def read_window(self, window_id, texts, timeout=5, scale=4):
        """The window's text as Tesseract reads it, once it holds each of
        texts (in any case: Tesseract mistakes one for the other), or as it
        last read it when timeout has passed: Wine shows a window before Qt
        has painted all of it."""
        deadline = time.monotonic() + timeout
        while True:
            text = read_text(self.picture_of(window_id), scale)
            if all(t.lower() in text.lower() for t in texts) or time.monotonic() > deadline:
                return text
            time.sleep(0.3)

    def target_word(self, board):
        """The word on the target ("Bal" or "Jobb"), read once for each look
        of the target: the game draws a word the same way each time. Read
        again for up to 3 s while it reads as neither: as with windows, Wine
        can show the target before Qt has painted all of its word."""
        if board.look not in self.words:
            deadline = time.monotonic() + 3
            while True:
                # One word of these letters: Tesseract misses a short word on a button otherwise.
                text = read_text(Picture(*board.target), layout=8,
                                 chars="".join(sorted(set("".join(TARGET_WORDS)))))
                found = [word for word in TARGET_WORDS if word in text]
                if len(found) == 1:
                    break
                if time.monotonic() > deadline:
                    raise LookupError(f"the target reads {text!r}")
                time.sleep(0.3)
            self.words[board.look] = found[0]
        return self.words[board.look]

    def wait_target_change(self, before, timeout=3.0, look=False):
        """The board once its target has moved (or, look True, changed its
        look in its place; a pointer over it changes its look too)."""
        def changed():
            now = self.board()
            if not now.target:
                return None
            return now if (now.look != before.look if look else now.target != before.target) else None
        return poll(changed, timeout, what="the target to " + ("change its look" if look else "move"))

    def target_stays(self, before, seconds=0.7):
        """Whether the target keeps its place for that long."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.board().target != before.target:
                return False
            time.sleep(0.05)
        return True

    def pointer_away(self):
        """Moves the pointer off the game's window, so that no control looks
        hovered, and returns the board once it has been painted so."""
        self.x("xdotool", "mousemove", "5", "5")
        last = [self.board()]

        def settled():
            now = self.board()
            same = now.look == last[0].look and now.target == last[0].target
            last[0] = now
            return now if same else None
        return poll(settled, 3, interval=0.1, what="the board to settle")
