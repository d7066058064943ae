# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program on screens at 125 % and 150 %, as school laptops often
are (Wine's LogPixels, 120 and 144 dots per inch): the windows grow by the
scale, each opens wholly inside the screen, and the texts in fixed boxes (the
target's word, the game time's bounds, the time-up dialog's numbers) are read
whole from the screen, so nothing is clipped.

    python3 -m tests.windows build/windows/pirolda.exe --cases test_scaled
"""

import re
import subprocess
import time

from ..harness.accessibility import poll
from .test_game import EXIT_BUTTON, SETTINGS, TIME_UP, WineCase
from .wine import LEFT, NEEDED, TARGET_WORDS, copy_of_template, wait_for_server, wine_env

__all__ = ["NEEDED", "At125PercentTest", "At150PercentTest"]
CASE_TIMEOUT = 150
SCREEN = (1024, 768)
CLIENT_WIDTH, BOARD, TARGET = 521, 398, (40, 30)
SHORT_GAME = 3


def scaled(logical, scale):
    """A logical length in device pixels, rounded as Qt rounds."""
    return int(logical * scale + 0.5)


class ScaledCase(WineCase):
    dpi = 96

    def assert_close(self, shown, logical, what):
        # Qt rounds a scaled place and a scaled size apart: a pixel either way.
        expected = scaled(logical, self.dpi / 96)
        self.assertLessEqual(abs(shown - expected), 1, f"{what}: {shown} pixels, {expected} expected")

    def assert_inside_the_screen(self, window_id, title):
        x, y, width, height = geometry = self.s.geometry(window_id)
        self.assertTrue(x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1],
                        f"{title!r} at {geometry} runs off the screen")
        return geometry

    def test_scaled_with_nothing_clipped(self):
        prefix = copy_of_template()
        subprocess.run(["wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(self.dpi), "/f"], env=wine_env(prefix), check=True, capture_output=True, timeout=60)
        wait_for_server(prefix)
        self.start(prefix=prefix)
        s = self.s

        _, _, width, _ = self.assert_inside_the_screen(s.main_window_id, "main window")
        self.assert_close(width, CLIENT_WIDTH, "the main window's width")

        def painted():
            board = s.board()
            return board if board.target else None

        board = poll(painted, 15, what="the board painted with its target")
        self.assert_close(board.box[2], BOARD, "the board's width")
        self.assert_close(board.box[3], BOARD, "the board's height")
        self.assert_close(board.target[2], TARGET[0], "the target's width")
        self.assert_close(board.target[3], TARGET[1], "the target's height")
        # The target's word, read whole, on two targets.
        for _ in range(2):
            board = s.pointer_away()
            word = s.target_word(board)
            s.release_on(*board.target_centre, TARGET_WORDS[word])
            board = s.wait_target_change(board)

        dialog = s.open_by_key("F5", SETTINGS)
        self.assert_inside_the_screen(dialog, SETTINGS)
        text = s.read_window(dialog, ["600 sec"], scale=3)
        self.assertRegex(text.lower(), r"10\s*-\s*600\s*sec", f"the settings dialog reads:\n{text}")
        s.key("Tab", "ctrl+a")
        s.type(str(SHORT_GAME))
        s.key("Return", "Tab", "Return")
        s.wait_no_window(SETTINGS)

        dialog = s.wait_window(TIME_UP, SHORT_GAME + 5)
        x, y, _, _ = self.assert_inside_the_screen(dialog, TIME_UP)
        # No hit in this game; Tesseract reads its 0 as O at times.
        expected = (f"{SHORT_GAME} sec", "db", "0,0 gomb/sec")
        text = re.sub(r"[ \t]+", " ", s.read_window(dialog, expected, scale=3).lower())
        for shown in expected:
            self.assertIn(shown, text, f"the time-up dialog reads:\n{text}")
        self.assertRegex(text, r"(^|\s)[0o] db", f"the time-up dialog reads:\n{text}")
        scale = self.dpi / 96
        bx, by, bw, bh = (scaled(c, scale) for c in EXIT_BUTTON)
        deadline = time.monotonic() + 10
        while s.process.poll() is None and time.monotonic() < deadline:
            s.release_on(x + bx + bw // 2, y + by + bh // 2, LEFT)
            time.sleep(0.3)
        self.assertEqual(s.wait_exit(), 0)


class At125PercentTest(ScaledCase):
    dpi = 120


class At150PercentTest(ScaledCase):
    dpi = 144


del ScaledCase
