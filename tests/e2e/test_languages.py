# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""One whole game in each translation: the program started with LANGUAGE set,
driven only by X input and read back from the accessibility bus, as
test_game.py does in Hungarian. Every window, menu and dialog on the way is
read in that language. From the source folder:
python3 -m tests.e2e PROGRAM --cases test_languages [English|German|French|Spanish]
"""

import os
import signal
import time
import unittest

from ..harness.accessibility import poll
from ..harness.desktop import Desktop
from ..harness.session import Session
from ..harness.cases import timed

signal.signal(signal.SIGTERM, signal.default_int_handler)

PROGRAM = os.environ.get("PIROLDA_PROGRAM")

LEFT, MIDDLE, RIGHT = 1, 2, 3
NBSP = "\u00a0"

# What each language shows, as the player reads it. "about" is the menu item,
# "about_title" the dialog's; "time_up_labels" what the time-up dialog shows
# after a three-second game with one hit (numbers in the C locale).
LANGUAGES = {
    "en": dict(
        name="English", title="Let’s See How Fast You Are!", left="Left", right="Right",
        time_box="Time Left", hits_box="Hits", pause_label="PAUSE", pause_word="Pause",
        menus={"Game": ["New Game", "Pause", "Quit"], "Settings": ["Game Settings…"],
               "Help": ["Rules of the Game", "About"]},
        settings="Game Settings", rules="Rules of the Game", about="About", about_title="About", ok="OK",
        time_up="Time’s Up!",
        time_up_labels=["Game time:", "3 sec", "Hits:", "1", "Reflex:", "0.3", "hits/sec"],
        again="Play Again", quit="Quit"),
    "de": dict(
        name="German", title="Wie schnell bist du?", left="Links", right="Rechts",
        time_box="Restzeit", hits_box="Treffer", pause_label="PAUSE", pause_word="Pause",
        menus={"Spiel": ["Neues Spiel", "Pause", "Beenden"], "Einstellungen": ["Spiel einstellen …"],
               "Hilfe": ["Spielregeln", "Über das Spiel"]},
        settings="Einstellungen", rules="Spielregeln", about="Über das Spiel", about_title="Über das Spiel",
        ok="OK", time_up="Die Zeit ist um!",
        time_up_labels=["Spielzeit:", "3 s", "Treffer:", "1", "Reflex:", "0.3", "Treffer/s"],
        again="Noch mal", quit="Beenden"),
    "fr": dict(
        name="French", title=f"Voyons si tu es rapide{NBSP}!", left="gauche", right="droite",
        time_box="Temps restant", hits_box="Points", pause_label="PAUSE", pause_word="Pause",
        menus={"Jeu": ["Nouvelle partie", "Pause", "Quitter"], "Réglages": ["Réglages du jeu…"],
               "Aide": ["Règles du jeu", "À propos"]},
        settings="Réglages", rules="Règles du jeu", about="À propos", about_title="À propos", ok="OK",
        time_up=f"C’est fini{NBSP}!",
        time_up_labels=[f"Durée{NBSP}:", f"3{NBSP}s", f"Points{NBSP}:", "1", f"Réflexes{NBSP}:", "0.3",
                        "points/s"],
        again="Rejouer", quit="Quitter"),
    "es": dict(
        name="Spanish", title="¡A ver lo rápido que eres!", left="izq.", right="der.",
        time_box="Tiempo", hits_box="Aciertos", pause_label="PAUSA", pause_word="Pausa",
        menus={"Juego": ["Nueva partida", "Pausa", "Salir"], "Ajustes": ["Ajustes del juego…"],
               "Ayuda": ["Reglas del juego", "Acerca del juego"]},
        settings="Ajustes", rules="Reglas del juego", about="Acerca del juego", about_title="Acerca del juego",
        ok="Aceptar", time_up="¡Se acabó el tiempo!",
        time_up_labels=["Duración:", "3 s", "Aciertos:", "1", "Reflejos:", "0.3", "aciertos/s"],
        again="Otra vez", quit="Salir"),
}


class LanguageGame:
    """One whole game in the language `code`; a case class per language below."""

    code = None

    @classmethod
    def desktop(cls):
        return Desktop(screen=(1024, 768))

    def setUp(self):
        if not PROGRAM:
            raise RuntimeError("PIROLDA_PROGRAM must name the program to test")
        self.w = LANGUAGES[self.code]
        self.button_for = {self.w["left"]: LEFT, self.w["right"]: RIGHT}
        self.s = Session(PROGRAM, program_env={"LANGUAGE": self.code}, main_title=self.w["title"])
        self.addCleanup(self.s.stop)
        self.s.start()

    def main(self):
        window = self.s.tree().find(role="frame", name=self.w["title"])
        target = window.find(role="push button")
        return {
            "window": window,
            "target": target,
            "time": window.find(role="panel", name=self.w["time_box"]).children[0].name,
            "hits": window.find(role="panel", name=self.w["hits_box"]).children[0].name,
            "paused": window.find(role="label", name=self.w["pause_label"]).showing,
        }

    def until(self, check, what):
        seen = []

        def attempt():
            m = self.main()
            seen[:] = [m]
            return m if check(m) else None

        try:
            return poll(attempt, 5.0, what=what)
        except AssertionError as error:
            raise AssertionError(f"{error}; last seen: {seen and seen[0]}") from None

    def dialog_until(self, title, check, what):
        return poll(lambda: (d := self.s.window(title)) and check(d) and d, 5.0, what=f"{title!r}: {what}")

    def hit(self):
        before = self.main()
        self.s.click(*before["target"].center, self.button_for[before["target"].name])
        wanted = str(int(before["hits"]) + 1)
        return self.until(lambda m: m["hits"] == wanted, f"hits to become {wanted}")

    def paused_and_resumed(self):
        """F3 twice; F3 goes through the same queue as the clicks, so every
        click before it has been handled once the pause shows."""
        self.s.key("F3")
        paused = self.until(lambda m: m["paused"] and m["target"].name == self.w["pause_word"], "F3 to pause")
        self.s.key("F3")
        self.until(lambda m: not m["paused"] and m["target"].name in self.button_for, "F3 to resume")
        return paused

    def close_by_ok(self, title):
        self.dialog_until(title, lambda d: d.find(role="push button", name=self.w["ok"]).focused,
                          f"focus on {self.w['ok']}")
        self.s.key("Return")
        self.s.wait_no_window(title)

    @timed
    def test_a_whole_game(self):
        self.assertEqual(self.s.x("xdotool", "getwindowname", self.s.main_window_id).strip(), self.w["title"])
        m = self.main()
        bar = {i.name: i for i in m["window"].find(role="menu bar").children if i.role == "menu item"}
        self.assertEqual(list(bar), list(self.w["menus"]))
        for menu, items in self.w["menus"].items():
            popup = bar[menu].find(role="popup menu")
            self.assertEqual([c.name for c in popup.children if c.role == "menu item"], items, menu)
        self.assertIn(m["target"].name, self.button_for)
        self.assertEqual((m["target"].width, m["target"].height), (40, 30))

        # The named button scores; the other side's and the middle one do not.
        self.hit()
        before = self.main()
        named = self.button_for[before["target"].name]
        for wrong in ({LEFT: RIGHT, RIGHT: LEFT}[named], MIDDLE):
            self.s.click(*before["target"].center, wrong)
        after = self.paused_and_resumed()
        self.assertEqual((after["hits"], after["target"].x, after["target"].y),
                         (before["hits"], before["target"].x, before["target"].y))

        # The rules by F1, About by its menu.
        self.s.key("F1")
        self.close_by_ok(self.w["rules"])
        help_menu = list(self.w["menus"])[-1]
        self.s.click(*bar[help_menu].center)
        item = poll(lambda: self.main()["window"].find(role="menu item", name=self.w["about"], showing=True),
                    what=f"the {help_menu} menu to open")
        self.s.click(*item.center)
        self.close_by_ok(self.w["about_title"])

        # A three-second game set in the settings by keyboard.
        self.s.key("F5")
        settings = self.w["settings"]
        self.dialog_until(settings, lambda d: d.find(role="radio button", name="2").focused, "focus on 2")
        self.s.key("Tab")
        self.dialog_until(settings, lambda d: d.find(role="spin button").focused, "focus on the field")
        self.s.key("ctrl+a")
        self.s.type("3")
        self.s.key("Tab")
        self.close_by_ok(settings)
        self.until(lambda m: m["hits"] == "0" and 0 < int(m["time"]) <= 3, "a three-second game")
        self.hit()

        time_up = self.w["time_up"]
        d = self.s.wait_window(time_up, 6)
        labels = [n.name for n in d.find_all(role="label")]
        for shown in self.w["time_up_labels"]:
            self.assertIn(shown, labels, d.dump())
        self.dialog_until(time_up, lambda d: d.find(role="push button", name=self.w["again"]).focused,
                          f"focus on {self.w['again']}")
        exit_button = d.find(role="push button", name=self.w["quit"])
        deadline = time.monotonic() + 5
        while self.s.process.poll() is None and time.monotonic() < deadline:
            self.s.click(*exit_button.center)  # a window just opened ignores clicks for a moment
            time.sleep(0.2)
        self.assertEqual(self.s.wait_exit(), 0)


# A case class per language, named after it (EnglishGameTest, ...), so that a run can pick one by name.
for _code, _words in LANGUAGES.items():
    _name = f"{_words['name']}GameTest"
    globals()[_name] = type(_name, (LanguageGame, unittest.TestCase), {"code": _code})


if __name__ == "__main__":
    unittest.main()
