# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end cases in a Wayland session: a headless sway, the compositor's
own pointer (swaymsg seat ... cursor) and a virtual keyboard. The program is
started as a desktop would start it and picks its window system itself; the
state is read from the accessibility bus and the places from sway's tree.
Run through python3 -m tests.e2e PROGRAM --cases test_wayland.
"""

import unittest

from ..harness.desktop import Desktop
from ..harness.session import MAIN_TITLE
from ..harness.wayland import SCREEN, WaylandSession
from .test_game import LEFT, RULES, SETTINGS, TIME_UP, GameCase
from ..harness.cases import timed

NEEDED = {"sway": "sway", "swaymsg": "sway", "Xwayland": "xwayland",
          "unshare": "util-linux", "xprop": "x11-utils"}


class WaylandTest(GameCase):
    session_class = WaylandSession

    @classmethod
    def desktop(cls):
        return Desktop(screen=None)  # the compositor brings its own X server

    def on_output(self, title):
        """The window's content area, checked to lie wholly on the output."""
        node = self.s.node(title)
        self.assertIsNotNone(node, f"{title!r} is not in the compositor's tree")
        x, y, width, height = area = self.s.content(node)
        self.assertTrue(x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1],
                        f"{title!r} at {area} runs off the output")
        return node, area

    def x_window(self, title):
        ids = self.s.x("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").split()
        self.assertEqual(len(ids), 1, f"X windows named {title!r}: {ids}")
        return int(ids[0])

    def assert_dialog_over_main_window(self, title):
        node, (x, y, width, height) = self.on_output(title)
        self.assertTrue(node["focused"], f"{title!r} does not have the focus")
        _, (mx, my, mwidth, mheight) = self.on_output(MAIN_TITLE)
        self.assertTrue(x < mx + mwidth and mx < x + width and y < my + mheight and my < y + height,
                        f"{title!r} at {(x, y, width, height)} is not over the main window")
        transient = self.s.x("xprop", "-id", str(self.x_window(title)), "WM_TRANSIENT_FOR")
        self.assertEqual(int(transient.split("#")[-1], 16), self.x_window(MAIN_TITLE), transient)

    def test_plays_through_the_x_server_where_the_compositor_shows_it(self):
        node, area = self.on_output(MAIN_TITLE)
        self.assertEqual(node["shell"], "xwayland", "a Wayland session with an X server: the program picks X")
        w = self.main().window
        self.assertEqual((w.x, w.y, w.width, w.height), area,
                         "the program knows where the compositor put it, so pointer places agree")

    def test_only_the_named_button_scores(self):
        self.assert_wrong_buttons_change_nothing()
        for _ in range(2):
            self.hit()

    def test_left_press_decides_where_the_release_goes(self):
        self.assert_left_press_on_target_scores_where_released(("the board",))
        self.assert_left_press_on_board_released_on_target_does_not_score()

    def test_f3_pauses_and_resumes(self):
        self.s.key("F3")
        paused = self.until(lambda m: m.pause_shown and m.target.name == "Pause", "F3 to pause")
        self.s.click(*paused.target.center, LEFT)
        self.s.key("F3")
        resumed = self.until(lambda m: not m.pause_shown, "F3 to resume")
        self.assertEqual(resumed.hits, "0", "a click while paused scored")
        self.until(lambda m: int(m.time) < int(paused.time), "the countdown to run again")

    def test_dialog_opens_over_the_main_window(self):
        self.s.key("F1")
        self.dialog_until(RULES, lambda d: d.find(role="push button", name="OK").focused, "focus on OK")
        self.assert_dialog_over_main_window(RULES)
        self.s.key("Return")
        self.s.wait_no_window(RULES)
        self.hit()

    @timed
    def test_short_game_ends_in_time_up_dialog(self):
        self.set_game_time(2)
        self.hit()
        d = self.s.wait_window(TIME_UP, 6)
        self.assertIn("2 sec", [n.name for n in d.find_all(role="label")], d.dump())
        self.assert_dialog_over_main_window(TIME_UP)
        self.s.key("Return")
        self.s.wait_no_window(TIME_UP)
        self.until(lambda m: m.hits == "0" and int(m.time) <= 2, "a new game")
        self.assertIsNone(self.s.node(SETTINGS))


if __name__ == "__main__":
    unittest.main()
