# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the Windows program's cases under Wine, each in a process and a desktop of its own.

usage: python3 -m tests.windows PROGRAM [--cases MODULE] [NAME_PART ...]    (from the source folder)
PROGRAM is pirolda.exe; MODULE is test_game by default, or another test_*.py
here: test_installer (the installers, the MSI and the zip, PIROLDA_WINDOWS_SETUP,
PIROLDA_WINDOWS_MSI, PIROLDA_WINDOWS_ZIP, and the older version's packages in
PIROLDA_WINDOWS_OLDER), test_signing (PIROLDA_WINDOWS_PACKAGES_SETTINGS),
test_command_line (PIROLDA_CONSOLE_PARENT), test_scaled or test_languages.
Each case starts from a copy of the new Wine prefix PIROLDA_WINE_TEMPLATE.
"""

import sys

from ..harness import cases


def main(argv):
    return cases.suite_main(argv, "tests.windows", "test_game")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
