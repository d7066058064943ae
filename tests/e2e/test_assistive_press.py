# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game played as a switch-access or voice-control tool plays it, through
the accessibility bus: the settings dialog closed by OK's "Press" action
after a game time typed with real keys (the focus never leaves the field, and
the game time left is 1 to 600 all the same); the game time set as a value;
the target hit by its two actions, one for each mouse button; and the
controls of the dialogs that are not shown, which do nothing.

From the source folder: python3 -m tests.e2e build/debug/pirolda --cases test_assistive_press
"""

import time
import unittest

from ..harness.accessibility import poll, role_name
from ..harness.session import MAIN_TITLE
from .test_game import BUTTON_FOR, SETTINGS, TIME_UP, WATCH_SECONDS, GameCase

from gi.repository import Atspi  # noqa: E402  (its version is chosen by the harness)

# The target's actions: Press for the left button, ShowMenu (Qt's action for a secondary click) for the right.
ACTION_FOR = {"Bal": "Press", "Jobb": "ShowMenu"}


def live_object(app, window_title, role, name=None, showing=True):
    """The live accessible object with that role (and name, if given) in the
    top-level window with that title, the window shown or hidden as asked."""

    def find(acc, inside):
        if acc is None:
            return None
        acc_role, acc_name = role_name(acc), acc.get_name()
        if not inside and acc_role in ("dialog", "alert", "frame") and acc_name == window_title:
            if acc.get_state_set().contains(Atspi.StateType.SHOWING) != showing:
                return None
            inside = True
        if inside and acc_role == role and (name is None or acc_name == name):
            return acc
        for i in range(acc.get_child_count()):
            found = find(acc.get_child_at_index(i), inside)
            if found:
                return found
        return None

    return find(app, False)


def live_button(app, dialog_title, name):
    """The live accessible object of the push button with that name in the showing dialog."""
    return live_object(app, dialog_title, "push button", name)


def action_names(acc):
    return [Atspi.Action.get_action_name(acc, i) for i in range(Atspi.Action.get_n_actions(acc))]


def do_action(acc, name):
    names = action_names(acc)
    if name not in names:
        raise AssertionError(f"no action {name!r} on {role_name(acc)} {acc.get_name()!r}: {names}")
    if not Atspi.Action.do_action(acc, names.index(name)):
        raise AssertionError(f"{name!r} on {acc.get_name()!r} failed")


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


class TargetActions(GameCase):
    def target(self):
        return poll(lambda: live_object(self.s._find_app(), MAIN_TITLE, "push button"),
                    what="the target on the accessibility bus")

    def test_each_action_scores_only_on_its_own_word(self):
        target = self.target()
        names = action_names(target)
        self.assertEqual(names, ["Press", "ShowMenu"])
        # Each says which mouse button it stands for (Qt 6.4's bridge gives the descriptions, not the
        # localized names).
        self.assertEqual([Atspi.Action.get_action_description(target, i) for i in range(2)],
                         ["Mintha az egér bal gombjával kattintanál rá", "Mintha az egér jobb gombjával kattintanál rá"])
        scored = set()
        for _ in range(30):
            before = self.main()
            word = before.target.name
            other = ACTION_FOR["Jobb" if word == "Bal" else "Bal"]
            # The other button's action: as a click with the wrong button, nothing.
            do_action(target, other)
            after = self.main()
            self.assertEqual((after.hits, after.place, after.target.name), (before.hits, before.place, word),
                             f"{other} on {word!r} changed the game")
            do_action(target, ACTION_FOR[word])
            wanted = str(int(before.hits) + 1)
            self.until(lambda m: m.hits == wanted, f"{ACTION_FOR[word]} on {word!r} to score")
            scored.add(word)
            if scored == set(BUTTON_FOR):
                break
        self.assertEqual(scored, set(BUTTON_FOR), "both words should turn up within 30 hits")

    def test_both_actions_score_in_one_button_mode(self):
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="2").focused,
                          "focus on the selected radio button")
        # The arrow key moves the choice to "1", in the left column; Enter closes the dialog.
        self.s.key("Left")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="1").focused, "the choice on 1")
        self.s.key("Return")
        self.s.wait_no_window(SETTINGS)
        self.until(lambda m: m.target.name == "", "a blank target")
        target = self.target()
        for hits, action in enumerate(("Press", "ShowMenu", "Press"), 1):
            do_action(target, action)
            self.until(lambda m: m.hits == str(hits), f"{action} to score in one-button mode")


class HiddenControls(GameCase):
    def test_the_controls_of_hidden_dialogs_do_nothing(self):
        # Opened and closed once, the settings dialog is on the bus as the time-up dialog is from the start.
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="2").focused,
                          "focus on the selected radio button")
        self.s.key("Return")
        self.s.wait_no_window(SETTINGS)
        self.hit()
        app = self.s._find_app()

        def hidden(title, role, name=None):
            return poll(lambda: live_object(app, title, role, name, showing=False),
                        what=f"the hidden {title!r}'s {role} {name or ''} on the accessibility bus")

        field = hidden(SETTINGS, "spin button")
        Atspi.Value.set_current_value(field, 2)
        controls = [hidden(SETTINGS, "radio button", "1"), hidden(SETTINGS, "push button", "Növelés"),
                    hidden(SETTINGS, "push button", "Csökkentés"), hidden(TIME_UP, "push button", "Új játék")]
        for control in controls:
            for i in range(Atspi.Action.get_n_actions(control)):
                Atspi.Action.do_action(control, i)
        # Longer than a pressed button's 100 ms, and than the two-second game the field would have made.
        time.sleep(2 * WATCH_SECONDS)
        self.assertIsNone(self.s.process.poll(), "the program ended")
        self.assertIsNone(self.s.window(TIME_UP), "a game of the hidden field's 2 s ran out")
        m = self.main()
        self.assertEqual(m.hits, "1", f"a hidden Új játék started a new game: {m}")
        self.assertIn(m.target.name, BUTTON_FOR, f"a hidden radio button chose one-button mode: {m}")
        self.assertEqual(Atspi.Text.get_text(field, 0, -1), "60", "the hidden field took a value")
        self.assertGreater(int(m.time), 2, m)

        exit_button = hidden(TIME_UP, "push button", "Kilépés")
        for i in range(Atspi.Action.get_n_actions(exit_button)):
            Atspi.Action.do_action(exit_button, i)
        time.sleep(WATCH_SECONDS)
        self.assertIsNone(self.s.process.poll(), "a hidden Kilépés ended the program")

        # Opened, the dialog shows what the game has.
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="spin button").text == "60", "the field to read 60")


class GameTimeValue(GameCase):
    # The value as assistive technology sets it, a double of any size: clamped before it becomes a whole number.
    VALUES = ((4294967297, "600"), (-2147483649, "1"), (1e12, "600"), (-1e12, "1"), (30, "30"))

    def test_game_time_set_through_the_bus_is_clamped(self):
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="2").focused,
                          "focus on the selected radio button")
        field = poll(lambda: live_object(self.s._find_app(), SETTINGS, "spin button"),
                     what="the game-time field on the accessibility bus")
        for asked, shown in self.VALUES:
            with self.subTest(asked=asked):
                self.assertTrue(Atspi.Value.set_current_value(field, 60))
                self.assertTrue(Atspi.Value.set_current_value(field, asked))
                self.assertEqual(Atspi.Text.get_text(field, 0, -1), shown)
        # Enter on the radio button closes the dialog; the game runs the time set last.
        self.s.key("Return")
        self.s.wait_no_window(SETTINGS)
        self.until(lambda m: m.hits == "0" and m.time in ("30", "29"), "a game of 30 s")

if __name__ == "__main__":
    unittest.main()
