# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the benchmarks (run.py) on a private X server of their own, with no
session bus (the start-up on buses brings its own), and ends it with them; the
options go to run.py.

usage: python3 -m bench --build-dir DIR [--only FIGURE] [--hits N] [--runs N] [--keep DIR]
(from the source folder; scripts/bench builds the programs and runs this)
"""

import signal
import sys

from tests.harness.desktop import Desktop, missing_packages

from .run import SCREEN

if __name__ == "__main__":
    # Ended like interrupted, so the desktop is ended with it.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    desktop = Desktop(screen=SCREEN, bus=False)
    missing = missing_packages(desktop.needed())
    if missing:
        sys.exit(f"missing: {' '.join(missing)} (scripts/setup-deps --test installs them)")
    try:
        sys.exit(desktop.run_module("bench.run", sys.argv[1:]))
    except KeyboardInterrupt:
        sys.exit(130)
