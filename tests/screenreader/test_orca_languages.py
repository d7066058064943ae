# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca says in a translation: the program started with LANGUAGE=en or
LANGUAGE=de is heard as the Hungarian one is (test_orca.py), in the player's
language; Orca's own words (roles) stay in its locale. From the source folder:
python3 -m tests.screenreader PROGRAM --cases test_orca_languages [English|German]
"""

import signal
import unittest

from ..harness.cases import timed
from .test_orca import PUSH_BUTTON, OrcaCase, exactly

signal.signal(signal.SIGTERM, signal.default_int_handler)


class EnglishOrcaTest(OrcaCase):
    language = "en"
    title = "Let’s See How Fast You Are!"

    @timed
    def test_settings_then_time_up_dialog_are_heard_in_english(self):
        self.hear(["F5"], exactly("Game Settings dialog Game time in seconds: 1 to 600"),
                  exactly("How many buttons? panel"), exactly("selected radio button"))
        self.hear(["Tab"], exactly("Seconds: 60 spin button"))
        self.s.key("ctrl+a")
        self.s.type("1")
        self.hear(["Tab"], exactly("OK " + PUSH_BUTTON))
        self.hear(["Return"], exactly("alert Time’s Up!"),
                  exactly("Game time: 1 sec Hits: 0 Reflex: 0.0 hits/sec"),
                  exactly("Play Again " + PUSH_BUTTON))


class GermanOrcaTest(OrcaCase):
    language = "de"
    title = "Wie schnell bist du?"

    @timed
    def test_time_up_dialog_is_heard_in_german(self):
        self.hear(["F5"], exactly("Einstellungen dialog Spielzeit in Sekunden: 1 bis 600"),
                  exactly("Wie viele Tasten? panel"), exactly("selected radio button"))
        self.hear(["Tab"], exactly("Spielzeit: 60 spin button"))
        self.s.key("ctrl+a")
        self.s.type("1")
        self.hear(["Tab"], exactly("OK " + PUSH_BUTTON))
        self.hear(["Return"], exactly("alert Die Zeit ist um!"),
                  exactly("Spielzeit: 1 s Treffer: 0 Reflex: 0.0 Treffer/s"),
                  exactly("Noch mal " + PUSH_BUTTON))


if __name__ == "__main__":
    unittest.main()
