# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program under Wine, played with real X input on a private X
server and read back from the screen's pixels and the windows' titles.

    python3 -m tests.windows build/windows/pirolda.exe [NAME_PART ...]
"""

import os
import re
import signal
import time
import unittest

from ..harness.accessibility import poll
from ..harness.cases import timed
from ..harness.desktop import Desktop
from .wine import (BOARD, LEFT, MAIN_TITLE, NEEDED, RIGHT, TARGET, TARGET_WORDS, WineSession, changes,
                   copy_of_template, prefix_state, stop_server)

signal.signal(signal.SIGTERM, signal.default_int_handler)

PROGRAM = os.environ.get("PIROLDA_PROGRAM")
__all__ = ["NEEDED", "WindowsGameTest"]
# Wine starts slower than Linux, and the game case plays some forty targets.
CASE_TIMEOUT = 180
SETTINGS, TIME_UP = "Beállítások", "Lejárt az idő!"
# The time-up dialog's Kilépés button inside its client area.
EXIT_BUTTON = (152, 160, 75, 25)
HUNGARIAN = "hu_HU.UTF-8"
CLIENT_WIDTH = 521
# Enough for a few hits between the settings and the time-up dialog.
SHORT_GAME = 6
# What Wine itself changes in a prefix as a program with a window runs in a
# locale other than the prefix's: its registry files (their values are
# compared instead); its records of the display and the network adapters it
# finds; and the locale's settings, code pages, keyboard layout and the fonts
# it registers for that code page.
WINE_OWN_FILES = re.compile(r"^(system|user|userdef)\.reg$")
WINE_OWN_VALUES = re.compile(
    r"^system\.reg: \[(Software\\Microsoft\\Windows NT\\CurrentVersion\\(FontSubstitutes|Fonts|NetworkCards)"
    r"|Software\\Microsoft\\Windows\\CurrentVersion\\Fonts"
    r"|System\\CurrentControlSet\\(Control\\(Class|Nls|Video)|Enum\\DISPLAY|Hardware Profiles\\Current\\Software\\Fonts))"
    r"[\\\]]"
    r"|^user\.reg: \[(Control Panel\\International|Keyboard Layout\\|Software\\Wine\\Fonts)")


class WineCase(unittest.TestCase):
    @classmethod
    def desktop(cls):
        return Desktop(screen=(1024, 768), bus=False)

    def start(self, env=None, main_title=MAIN_TITLE, prefix=None):
        # A Hungarian Windows unless told otherwise: Wine takes its user locale and language from LC_ALL.
        self.s = WineSession(PROGRAM, prefix=prefix or copy_of_template(), env=env or {"LC_ALL": HUNGARIAN},
                             main_title=main_title)
        self.addCleanup(self.s.stop)
        self.s.start()

    def run(self, result=None):
        # What the program said, for a case that failed.
        outcome = super().run(result)
        if result and (result.failures or result.errors) and hasattr(self, "s"):
            print(f"--- the program under Wine said ---\n{self.s.log() or '(nothing)'}")
        return outcome


class WindowsGameTest(WineCase):
    def score(self, board, first):
        """Releases first, then if that did not score the other button, on
        the target; returns the board after the hit and the button that scored."""
        x, y = board.target_centre
        self.s.release_on(x, y, first)
        if not self.s.target_stays(board, 0.7):
            return self.s.wait_target_change(board), first
        other = RIGHT if first == LEFT else LEFT
        self.s.release_on(x, y, other)
        return self.s.wait_target_change(board), other

    @timed
    def test_a_game_under_windows(self):
        prefix = copy_of_template()
        before = prefix_state(prefix)
        self.start(prefix=prefix)
        s = self.s
        # The window: its caption, its fixed width, the board exactly 400 x 400 below the menu bar.
        self.assertEqual(s.x("xdotool", "getwindowname", s.main_window_id).strip(), MAIN_TITLE)
        _, window_y, width, height = s.geometry(s.main_window_id)
        self.assertEqual(width, CLIENT_WIDTH)
        # Wine shows the window before Qt has painted all of it.
        def painted():
            board = s.board()
            return board if board.target and board.target[2:] == TARGET else None

        board = poll(painted, 15, what="the board painted with a 40 x 30 target on it")
        # The sky blue is the board inside its one-pixel frame.
        self.assertEqual(board.box[2:], (BOARD - 2, BOARD - 2))
        self.assertIn(window_y + height - (board.box[1] + board.box[3]), (1, 2), "the board ends the client area")
        self.assertEqual(board.target[2:], TARGET)

        # Only the named button scores: on each target the other button
        # first, which leaves it in place, then the named one, which moves it.
        seen = []
        while len(seen) < 6 or len(set(seen)) < 2:
            self.assertLess(len(seen), 20, f"the target kept one word: {seen}")
            board = s.pointer_away()
            word = s.target_word(board)
            named = TARGET_WORDS[word]
            s.release_on(*board.target_centre, RIGHT if named == LEFT else LEFT)
            self.assertTrue(s.target_stays(board, 0.7), f"the other button scored on {word!r}")
            s.release_on(*board.target_centre, named)
            board = s.wait_target_change(board)
            seen.append(word)

        # F3 pauses: the board changes in place and no button moves the
        # target; F3 again resumes.
        board = s.pointer_away()
        s.key("F3")
        paused = s.wait_target_change(board, look=True)
        # Beside the target's word, the board shows "PAUSE": what is not sky blue grows around the target.
        x, y, w, h = paused.target
        tx, ty, tw, th = board.target
        self.assertTrue(x <= tx and y <= ty and tx + tw <= x + w and ty + th <= y + h,
                        f"pausing moved the target: {board.target} -> {paused.target}")
        for button in (LEFT, RIGHT):
            s.release_on(*board.target_centre, button)
            self.assertTrue(s.target_stays(paused, 0.5), "a paused target scored")
        paused = s.pointer_away()
        s.key("F3")
        running = s.wait_target_change(paused, look=True)
        self.assertEqual(running.target, board.target)
        board, _ = self.score(running, LEFT)

        # F5: the game time by keyboard, then a short game to the time-up dialog.
        s.key("F5")
        s.wait_window(SETTINGS)
        s.key("Tab", "ctrl+a")
        s.type(str(SHORT_GAME))
        # Enter in the field keeps the dialog open; Tab reaches OK.
        s.key("Return", "Tab", "Return")
        s.wait_no_window(SETTINGS)
        started = time.monotonic()
        s.focus(s.main_window_id)
        board = s.board()
        hits = 0
        # Stop a second early: a hit as the time runs out may or may not count.
        while time.monotonic() - started < SHORT_GAME - 1.5:
            board, _ = self.score(board, LEFT)
            hits += 1
        self.assertGreater(hits, 0)
        dialog = s.wait_window(TIME_UP, SHORT_GAME + 3)
        # Hungarian numbers have a decimal comma.
        reflex = f"{hits / SHORT_GAME:.1f}".replace(".", ",")
        expected = (f"{SHORT_GAME} sec", f"{hits} db", reflex)
        text = s.read_window(dialog, expected)
        for shown in expected:
            self.assertIn(shown.lower(), text.lower(), f"the time-up dialog says:\n{text}")

        # A click on Kilépés ends the program with status 0; a window that has
        # just opened ignores clicks for a moment, so it is clicked until then.
        x, y, _, _ = s.geometry(dialog)
        bx, by, bw, bh = EXIT_BUTTON
        deadline = time.monotonic() + 10
        while s.process.poll() is None and time.monotonic() < deadline:
            s.release_on(x + bx + bw // 2, y + by + bh // 2, LEFT)
            time.sleep(0.3)
        self.assertEqual(s.wait_exit(), 0)

        # The game saves nothing: a whole game changed no file of the prefix
        # and no registry value but Wine's own.
        stop_server(prefix)
        self.maxDiff = None
        files, values = changes(before, prefix_state(prefix))
        self.assertEqual([f for f in files if not WINE_OWN_FILES.match(f)], [], "files the game wrote")
        self.assertEqual([v for v in values if not WINE_OWN_VALUES.match(v)], [], "registry values the game wrote")

    def test_f4_quits(self):
        self.start()
        self.s.key("F4")
        self.assertEqual(self.s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
