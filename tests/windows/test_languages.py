# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program in each language it speaks besides Hungarian. Qt on
Windows takes the player's languages from Windows (GetUserPreferredUILanguages);
Wine makes Windows' user locale and UI language from LC_ALL, LC_MESSAGES and
LANG, as a Linux program reads them (not from LANGUAGE), so each case sets LC_ALL.

    python3 -m tests.windows build/windows/pirolda.exe --cases test_languages
"""

import os
import xml.etree.ElementTree as ElementTree

from ..harness.desktop import SOURCE
from .test_game import WineCase
from .wine import MAIN_TITLE, NEEDED

__all__ = ["NEEDED", "EnglishTest", "GermanTest", "FrenchTest", "SpanishTest"]
CASE_TIMEOUT = 120
SETTINGS = "Beállítások"


def translated(language, context, source):
    """The text's translation in the game's .ts file of that language."""
    tree = ElementTree.parse(os.path.join(SOURCE, "translations", f"pirolda_{language}.ts"))
    for ctx in tree.getroot().iter("context"):
        if ctx.findtext("name") != context:
            continue
        for message in ctx.iter("message"):
            if message.findtext("source") == source:
                return message.findtext("translation")
    raise LookupError(f"{source!r} in {context} has no {language} translation")


class LanguageCase(WineCase):
    language = locale = None

    def test_windows_in_the_language(self):
        title = translated(self.language, "MainWindow", MAIN_TITLE)
        self.assertNotEqual(title, MAIN_TITLE)
        # The main window is found by its title in the language.
        self.start(env={"LC_ALL": self.locale}, main_title=title)
        self.s.open_by_key("F5", translated(self.language, "SettingsDialog", SETTINGS))
        # Enter on the selected radio button closes it, as OK does.
        self.s.key("Return")
        self.s.wait_no_window(translated(self.language, "SettingsDialog", SETTINGS))
        self.s.focus(self.s.main_window_id)
        self.s.key("F4")
        self.assertEqual(self.s.wait_exit(), 0)


class EnglishTest(LanguageCase):
    language, locale = "en", "en_GB.UTF-8"


class GermanTest(LanguageCase):
    language, locale = "de", "de_DE.UTF-8"


class FrenchTest(LanguageCase):
    language, locale = "fr", "fr_FR.UTF-8"


class SpanishTest(LanguageCase):
    language, locale = "es", "es_ES.UTF-8"


del LanguageCase
