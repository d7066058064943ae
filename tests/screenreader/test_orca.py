# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the Orca screen reader says while the game is played by keyboard:
each case asserts the utterances a player must hear.

Each case needs a process and a desktop of its own: from the source folder,
python3 -m tests.screenreader build/debug/pirolda [NAME_PART ...]
"""

import os
import re
import signal
import unittest

from ..harness.accessibility import Atspi, poll, role_name, spoken_role
from ..harness.desktop import Desktop
from .orca_session import LateRegistryOrcaSession, OrcaSession
from ..harness.cases import timed

signal.signal(signal.SIGTERM, signal.default_int_handler)

NEEDED = {"orca": "orca"}
PROGRAM = os.environ.get("PIROLDA_PROGRAM")
GAME_TIME = 60
TIME_BOX = "Hátralevő idő"
# Orca says a button's role as libatspi names it, which changed in libatspi 2.53.
PUSH_BUTTON = spoken_role(Atspi.Role.PUSH_BUTTON)


def exactly(text):
    """A pattern for an utterance that is text, with or without Orca's closing full stop."""
    return "^" + re.escape(text) + r"\.?$"


class OrcaCase(unittest.TestCase):
    """The game under Orca in one language, and what it says; the cases are in the subclasses."""

    language = None  # LANGUAGE for the program; None leaves the test's own
    title = "Lássuk, mennyire vagy gyors!"
    session_class = OrcaSession

    @classmethod
    def desktop(cls):
        return Desktop(screen=(1024, 768))

    def setUp(self):
        if not PROGRAM:
            raise RuntimeError("PIROLDA_PROGRAM must name the program to test")
        env = {"LANGUAGE": self.language} if self.language else None
        self.s = self.session_class(PROGRAM, program_env=env, main_title=self.title)
        self.addCleanup(self.s.stop)
        self.s.start()
        # The main window's first presentation: Orca is following the game.
        self.s.wait_spoken(exactly(f"{self.title} frame"), 0, 15)

    def run(self, result=None):
        outcome = super().run(result)
        # The speech is the evidence, passed or failed.
        print("\n--- Orca said ---\n" + "\n".join(self.s.spoken()), flush=True)
        return outcome

    def hear(self, keys, *patterns, timeout=10.0):
        """Presses keys, then waits for each pattern to be said, in order; returns the utterances."""
        since = self.s.mark()
        if keys:
            self.s.key(*keys)
        heard = []
        for pattern in patterns:
            said = self.s.wait_spoken(pattern, since, timeout)
            since = self.s.spoken().index(said, since) + 1
            heard.append(said)
        return heard


class OrcaTest(OrcaCase):
    def open_settings(self):
        self.hear(["F5"], exactly("Beállítások dialog Játékidő: (10 - 600 sec)"),
                  exactly("Nyomógombok száma panel"), exactly("selected radio button"))

    @timed
    def test_time_up_dialog_reads_its_figures_then_the_focused_button(self):
        self.open_settings()
        self.hear(["Tab"], exactly("Játékidő: 60 spin button"))
        self.s.key("ctrl+a")
        self.s.type("1")
        self.hear(["Tab"], exactly("OK " + PUSH_BUTTON))
        # One second later the game is over.
        self.hear(["Return"], exactly("alert Lejárt az idő!"),
                  exactly("Idő: 1 sec Találatok Száma: 0 db Reflex: 0.0 Gomb/sec"),
                  exactly("Új játék " + PUSH_BUTTON))

    def test_settings_dialog_is_heard_whole(self):
        # Title, the field's label and hint, the group caption, the focused choice.
        self.open_settings()

    def test_rules_dialog_is_heard_whole(self):
        title, body, _ = self.hear(["F1"], exactly("alert Játékszabályok"), r"^Ez a játék",
                                   exactly("OK " + PUSH_BUTTON))
        for text in ("Ez a játék eredetileg gyerekeknek készült",
                     "A játék szabályai egyszerűek.",
                     "időt is, hány másodpercig akarsz játszani.",
                     "Kellemes időtöltést és játékot kíván:",
                     "A fejlesztő"):
            self.assertIn(text, body)
        self.assertTrue(body.rstrip(".").endswith("A fejlesztő"), body)

    def test_about_dialog_is_heard_whole(self):
        self.open_menu("Súgó")
        self.hear(["Up"], exactly("Névjegy"))
        self.hear(["Return"], exactly("alert Névjegy"),
                  exactly("Zuborka játék V1.0 Írta: a Zuborka csapat 2004. Október"),
                  exactly("OK " + PUSH_BUTTON))

    def test_game_time_field_is_a_spin_button(self):
        self.open_settings()
        self.hear(["Tab"], exactly("Játékidő: 60 spin button"))
        self.hear(["Up"], exactly("70"))
        self.hear(["Down"], exactly("60"))
        field = poll(lambda: self.s.window("Beállítások").find(role="spin button"), what="the field")
        up = self.s.window("Beállítások").find(role="push button", name="Növelés")
        since = self.s.mark()
        self.s.click(*up.center)
        # A click is taken for leaving the field, so Orca names the field again with its value.
        self.s.wait_spoken(r"^(Játékidő: )?70( spin button)?\.?$", since)
        since = self.s.mark()
        self.s.key("ctrl+a")
        self.s.type("75")
        self.s.wait_spoken(exactly("75"), since)
        poll(lambda: self.s.window("Beállítások").find(role="spin button").text == "75",
             what="the typed text readable on the bus")
        self.assertEqual(self.range_of(field), (1.0, 600.0))

    def range_of(self, node):
        """The minimum and maximum the focused control shows to assistive technology."""
        from gi.repository import Atspi

        def focused(acc):
            if acc.get_state_set().contains(Atspi.StateType.FOCUSED) and role_name(acc) == node.role:
                return acc
            for i in range(acc.get_child_count()):
                found = focused(acc.get_child_at_index(i))
                if found:
                    return found
            return None

        acc = focused(self.s._find_app())
        self.assertIsNotNone(acc, "no focused spin button on the bus")
        return Atspi.Value.get_minimum_value(acc), Atspi.Value.get_maximum_value(acc)

    def test_pause_and_resume_are_heard(self):
        self.hear(["F3"], exactly("notification PAUSE"))
        self.hear(["F3"], r"^notification (Bal|Jobb)\.?$")

    def open_menu(self, title):
        bar = poll(lambda: self.s.tree().find(role="menu bar"), what="the menu bar")
        since = self.s.mark()
        self.s.click(*bar.find(role="menu item", name=title).center)
        self.s.wait_spoken(exactly(title), since)

    def test_menus_are_heard(self):
        self.open_menu("Fájl")
        self.hear(["Down"], exactly("Új játék"))
        self.hear(["Down"], exactly("Szünet"))
        self.hear(["Down"], exactly("Kilépés"))
        self.hear(["Escape", "Right"], exactly("Beállítások"))

    @timed
    def test_countdown_is_not_spoken_but_stays_readable(self):
        since = self.s.mark()

        def shown_time():
            return int(self.s.tree().find(role="panel", name=TIME_BOX).children[0].name)

        first = poll(lambda: shown_time() < GAME_TIME and shown_time(), what="the first tick")
        poll(lambda: shown_time() <= first - 2, 5, what="two more ticks")
        counted = {str(n) for n in range(GAME_TIME + 1)}
        spoken = [u.rstrip(".") for u in self.s.spoken()[since:]]
        self.assertFalse(counted & set(spoken), f"the countdown was spoken: {spoken}")


class LateRegistryTest(OrcaCase):
    """The accessibility registry stopped as the game starts, and going on 3 s
    later: the game waits for it rather than give up its screen reader."""

    session_class = LateRegistryOrcaSession

    def test_game_is_heard_after_a_late_registry(self):
        # setUp heard the main window; the registry was stopped that long.
        self.assertTrue(self.s.continued.is_set())
        self.hear(["F3"], exactly("notification PAUSE"))
        self.assertNotIn("sem válaszolt", self.s.log())


if __name__ == "__main__":
    unittest.main()
