# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program's command line at a command prompt. pirolda.exe is a
program of the GUI kind: a command prompt starts it with no handles, so its
answers must find the prompt's console themselves, while an output the
prompt redirects (to a file, to a pipe) keeps them.

console_parent.exe (PIROLDA_CONSOLE_PARENT) starts the program in a console of
its own as a command prompt does, and reads that console back; Wine draws the
console's window on the desktop's X server.

    python3 -m tests.windows build/windows/pirolda.exe --cases test_command_line
"""

import os
import re
import subprocess
import tempfile

from ..harness.desktop import SOURCE
from .test_game import WineCase
from .wine import NEEDED, copy_of_template, stop_server, wait_for_server, wine_env

__all__ = ["NEEDED", "CommandPromptTest"]
CASE_TIMEOUT = 120
PROGRAM = os.environ.get("PIROLDA_PROGRAM")
CONSOLE_PARENT = os.environ.get("PIROLDA_CONSOLE_PARENT")


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(Pirolda VERSION ([0-9.]+)", f.read()).group(1)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class CommandPromptTest(WineCase):
    def setUp(self):
        self.prefix = copy_of_template()
        self.addCleanup(stop_server, self.prefix)

    def started_as_from_a_prompt(self, how, *args):
        """(exit status, lines on the console, lines through the pipe)."""
        result = subprocess.run(["wine", CONSOLE_PARENT, how, windows_path(PROGRAM), *args],
                                env=wine_env(self.prefix, LC_ALL="en_GB.UTF-8"), capture_output=True, text=True,
                                timeout=60)
        self.assertEqual(result.returncode, 0, f"console_parent failed: {result.stderr}")
        report = [line.rstrip("\r").partition("=")[::2] for line in result.stdout.splitlines() if "=" in line]
        exits = [int(value) for kind, value in report if kind == "exit"]
        self.assertEqual(len(exits), 1, f"console_parent said: {result.stdout!r}")
        return (exits[0], [value for kind, value in report if kind == "console"],
                [value for kind, value in report if kind == "pipe"])

    def test_answers_reach_the_prompt(self):
        version = f"Pirolda {project_version()}"
        # (how it is started, arguments, exit status, what the console shows, what the pipe carries)
        rows = [
            ("console", ["--version"], 0, [version], []),
            ("console", ["--bogus"], 2, ["--bogus", "--help"], []),
            ("pipe", ["--version"], 0, [], [version]),
        ]
        for how, args, status, console, pipe in rows:
            with self.subTest(how=how, args=args):
                exit_status, on_console, through_pipe = self.started_as_from_a_prompt(how, *args)
                self.assertEqual(exit_status, status)
                shown = "\n".join(on_console)
                for text in console:
                    self.assertIn(text, shown, f"the console shows {on_console}")
                if not console:
                    self.assertEqual(on_console, [], "a redirected answer reached the console too")
                self.assertEqual(through_pipe, pipe)

    def test_redirected_to_a_file(self):
        folder = tempfile.mkdtemp(prefix="pirolda-redirect-")
        out = os.path.join(folder, "out.txt")
        subprocess.run(["wine", "cmd", "/c", f"{windows_path(PROGRAM)} --version > {windows_path(out)}"],
                       env=wine_env(self.prefix), capture_output=True, timeout=60, check=False)
        wait_for_server(self.prefix)
        with open(out, encoding="ascii", newline="") as f:
            self.assertEqual(f.read().splitlines(), [f"Pirolda {project_version()}"])
