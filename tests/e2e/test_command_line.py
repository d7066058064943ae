#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program's command line, with no display at all: --help and
--version answer and exit, in the player's language, an unknown option is
refused before any window, Qt's own options still reach Qt, and a platform
that cannot start is said in one plain line, with a clean exit.

usage: test_command_line.py PROGRAM VERSION
"""

import os
import subprocess
import sys
import unittest

PROGRAM = VERSION = None
TIMEOUT = 20  # seconds; a game that started would run until killed


def run(*args, **extra_env):
    """Runs the program; extra_env's entries are set, or unset where None."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "LANGUAGE", "QT_DEBUG_PLUGINS")}
    # Asking for the X11 platform without a display would end a started game at once.
    env.update(QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    for name, value in extra_env.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    try:
        return subprocess.run([PROGRAM, *args], env=env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"pirolda {' '.join(args)} was still running {TIMEOUT} s later") from None


class CommandLineTest(unittest.TestCase):
    def test_answers_and_exit_codes(self):
        help_text = ("Használat: pirolda", "Usage: pirolda", "--help", "--version", "-platform")
        version = f"Pirolda {VERSION}\n"  # the whole of it
        cases = [
            (["--help"], 0, help_text, ()),
            (["-h"], 0, help_text, ()),
            (["--version"], 0, version, ()),
            (["-v"], 0, version, ()),
            (["-platform", "offscreen", "--version"], 0, version, ()),
            (["--bogus"], 2, (), ("--bogus", "pirolda --help")),
            (["-style", "fusion", "-x"], 2, (), ("-x", "pirolda --help")),
            (["stray"], 2, (), ("stray", "pirolda --help")),
        ]
        for args, code, out, err in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, code, result.stderr)
                if isinstance(out, str):
                    self.assertEqual(result.stdout, out)
                for part in out if isinstance(out, tuple) else ():
                    self.assertIn(part, result.stdout)
                if not out:
                    self.assertEqual(result.stdout, "")
                for part in err:
                    self.assertIn(part, result.stderr)
                if not err:
                    self.assertEqual(result.stderr, "")

    def test_help_and_errors_in_the_players_language(self):
        # (LANGUAGE, the help's first line in each language it is printed in, the error's two lines)
        usage = {
            "hu": "Használat: pirolda [KAPCSOLÓ]... [Qt-kapcsolók]",
            "en": "Usage: pirolda [OPTION]... [Qt options]",
            "de": "Aufruf: pirolda [OPTION]... [Qt-Optionen]",
            "fr": "Utilisation\u00a0: pirolda [OPTION]... [options Qt]",
            "es": "Uso: pirolda [OPCIÓN]... [opciones de Qt]",
        }
        cases = [
            ("", ["hu", "en"], "pirolda: ismeretlen kapcsoló / unknown option: --bogus\nLásd / See: pirolda --help\n"),
            ("hu", ["hu"], "pirolda: ismeretlen kapcsoló: --bogus\nLásd: pirolda --help\n"),
            ("hu_HU", ["hu"], "pirolda: ismeretlen kapcsoló: --bogus\nLásd: pirolda --help\n"),
            ("en", ["en"], "pirolda: unknown option: --bogus\nSee: pirolda --help\n"),
            ("de_DE", ["de"], "pirolda: unbekannte Option: --bogus\nSiehe: pirolda --help\n"),
            ("fr", ["fr"], "pirolda\u00a0: option inconnue\u00a0: --bogus\nVoir\u00a0: pirolda --help\n"),
            ("es", ["es"], "pirolda: opción desconocida: --bogus\nVéase: pirolda --help\n"),
            ("pt_BR", ["en"], "pirolda: unknown option: --bogus\nSee: pirolda --help\n"),  # none ships
            ("ca:es", ["es"], "pirolda: opción desconocida: --bogus\nVéase: pirolda --help\n"),  # the first it speaks
        ]
        for language, languages, error in cases:
            with self.subTest(LANGUAGE=language):
                result = run("--help", LANGUAGE=language)
                self.assertEqual([line for line in result.stdout.splitlines() if "pirolda [" in line],
                                 [usage[code] for code in languages], result.stdout)
                self.assertEqual(result.stdout.count("  -h, --help "), len(languages))
                self.assertEqual(run("--bogus", LANGUAGE=language).stderr, error)

    def test_qt_options_reach_qt(self):
        # Qt, not the game, tries the platform it is asked for.
        result = run("-platform", "pirolda-no-such-platform", LANGUAGE="en")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("there is no platform “pirolda-no-such-platform”", result.stderr)
        self.assertNotIn("unknown option", result.stderr)

    def test_a_platform_that_cannot_start_is_said_in_one_line(self):
        no_x = "“xcb” found no X display (DISPLAY is not set)"
        cases = [
            (["-platform", "nonsense"], {}, "there is no platform “nonsense”"),
            (["--platform", "nonsense"], {}, "there is no platform “nonsense”"),
            ([], {"QT_QPA_PLATFORM": "nonsense;also-nonsense"},
             "there is no platform “nonsense”; there is no platform “also-nonsense”"),
            ([], {"QT_QPA_PLATFORM": "xcb"}, no_x),
            ([], {"QT_QPA_PLATFORM": None}, no_x),  # Qt's default
            # A display that is set: the line says which one did not answer, and asks nothing.
            ([], {"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":4242"}, "“xcb” could not reach the X display “:4242”"),
            (["-display", ":4243"], {"QT_QPA_PLATFORM": "xcb"}, "“xcb” could not reach the X display “:4243”"),
        ]
        for args, env, tried in cases:
            with self.subTest(args=args, env=env):
                result = run(*args, LANGUAGE="en", **env)
                self.assertEqual(result.returncode, 1, result.stderr)  # not killed by an abort
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                line = result.stderr.rstrip("\n")
                self.assertTrue(line.startswith(f"pirolda: cannot open a window: {tried} (installed platforms: "),
                                line)
                installed = line.partition("(installed platforms: ")[2]
                self.assertIn("xcb", installed)
                self.assertIn("offscreen", installed)
                self.assertNotIn("DISPLAY or WAYLAND_DISPLAY", line)

    def test_the_line_in_the_players_language(self):
        cases = [
            ("de", "pirolda: kann kein Fenster öffnen: „xcb“ hat keine X-Anzeige gefunden (DISPLAY ist nicht gesetzt) "
                   "(installierte Plattformen: "),
            ("hu", "pirolda: nem nyílik meg az ablak: „xcb”: nincs X-kijelző (a DISPLAY nincs beállítva) "
                   "(telepített platformok: "),
            # None chosen: Hungarian, then English, on the one line.
            ("", "pirolda: nem nyílik meg az ablak: „xcb”: nincs X-kijelző (a DISPLAY nincs beállítva) "
                 "(telepített platformok: "),
        ]
        for language, start in cases:
            with self.subTest(LANGUAGE=language):
                result = run(LANGUAGE=language, QT_QPA_PLATFORM="xcb")
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertTrue(result.stderr.startswith(start), result.stderr)
                self.assertEqual(" / cannot open a window: " in result.stderr, not language)

    def test_qt_account_on_asking(self):
        # QT_DEBUG_PLUGINS, Qt's own switch for its plugins, adds Qt's account after the line.
        result = run(LANGUAGE="en", QT_QPA_PLATFORM="xcb", QT_DEBUG_PLUGINS="1")
        self.assertEqual(result.returncode, 1, result.stderr)
        lines = result.stderr.splitlines()
        self.assertTrue(lines[0].startswith("pirolda: cannot open a window: “xcb”"), result.stderr)
        self.assertTrue(any(line.startswith('qt.qpa.plugin: Could not load the Qt platform plugin "xcb"')
                            for line in lines[1:]), result.stderr)
        self.assertNotIn("Reinstalling", result.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PROGRAM, VERSION = os.path.abspath(sys.argv[1]), sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
