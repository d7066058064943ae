# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The settings dialog closed as a switch-access or voice-control tool closes
it: a game time typed with real keys, then OK pressed through the
accessibility bus (its "Press" action), which never moves the focus out of
the field. The game time left is 1 to 600 all the same.

From the source folder: python3 -m tests.e2e build/debug/pirolda --cases test_assistive_press
"""

import unittest

from ..harness.accessibility import poll
from .test_game import SETTINGS, TIME_UP, GameCase

from gi.repository import Atspi  # noqa: E402  (its version is chosen by the harness)


def live_button(app, dialog_title, name):
    """The live accessible object of the push button with that name in the showing dialog."""

    def find(acc, inside):
        if acc is None:
            return None
        role, acc_name = acc.get_role_name(), acc.get_name()
        showing = acc.get_state_set().contains(Atspi.StateType.SHOWING)
        inside = inside or (role in ("dialog", "alert") and acc_name == dialog_title and showing)
        if inside and role == "push button" and acc_name == name:
            return acc
        for i in range(acc.get_child_count()):
            found = find(acc.get_child_at_index(i), inside)
            if found:
                return found
        return None

    return find(app, False)


class PressThroughAccessibility(GameCase):
    def press_ok_after_typing(self, typed):
        """Types `typed` into the game-time field by keyboard, then presses OK through the accessibility bus."""
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="2").focused,
                          "focus on the selected radio button")
        self.s.key("Tab")
        self.dialog_until(SETTINGS, lambda d: d.find(role="spin button").focused, "focus on the game-time field")
        self.s.key("ctrl+a")
        # "--": a leading minus is text, not an option of xdotool's.
        self.s.x("xdotool", "type", "--delay", "30", "--", typed)
        self.dialog_until(SETTINGS, lambda d: d.find(role="spin button").text == typed, f"the field to read {typed}")
        ok = poll(lambda: live_button(self.s._find_app(), SETTINGS, "OK"), what="OK on the accessibility bus")
        actions = [Atspi.Action.get_action_name(ok, i) for i in range(Atspi.Action.get_n_actions(ok))]
        self.assertIn("Press", actions)
        self.assertTrue(Atspi.Action.do_action(ok, actions.index("Press")))
        self.s.wait_no_window(SETTINGS)

    def assert_one_second_game(self, typed):
        self.press_ok_after_typing(typed)
        # The shortest game there is: over within a second, and said so.
        d = self.s.wait_window(TIME_UP, 4)
        self.assertIn("1 sec", [n.name for n in d.find_all(role="label")], d.dump())

    def test_minus_five_becomes_one_second(self):
        self.assert_one_second_game("-5")

    def test_zero_becomes_one_second(self):
        self.assert_one_second_game("0")

    def test_too_long_becomes_six_hundred_seconds(self):
        self.press_ok_after_typing("99999")
        m = self.until(lambda m: m.hits == "0" and m.time in ("600", "599"), "a game of 600 s")
        self.assertIn(m.time, ("600", "599"))
        self.s.key("F5")
        # Opened again, it shows the time the game has.
        self.dialog_until(SETTINGS, lambda d: d.find(role="spin button").text == "600", "the field to read 600")


if __name__ == "__main__":
    unittest.main()
