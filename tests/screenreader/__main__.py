# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs every screen-reader case, each in a process and a desktop of its own, one after another.

usage: python3 -m tests.screenreader PROGRAM [NAME_PART ...]    (from the source folder)
"""

import sys

from ..harness import cases

if __name__ == "__main__":
    argv, module = sys.argv, "test_orca"
    if "--cases" in argv[:-1]:  # test_orca_languages: the cases in translations
        at = argv.index("--cases")
        argv, module = argv[:at] + argv[at + 2:], argv[at + 1]
    sys.exit(cases.main(argv, f"tests.screenreader.{module}"))
