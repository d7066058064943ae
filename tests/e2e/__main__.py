# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the end-to-end cases, each in a process and a desktop of its own, one after another.

usage: python3 -m tests.e2e PROGRAM [--cases MODULE] [NAME_PART ...]    (from the source folder)
Only the cases whose name contains one of the NAME_PARTs run, if any are given;
a whole case id (tests.e2e.test_game.GameTest.test_start_up) names that case alone,
as each CTest test of a case does.
MODULE is the file of cases: test_game by default, test_scaled (under a scale
factor on small screens), test_wayland (in a headless Wayland compositor) or
test_frames (under the X window managers openbox and xfwm4).
"""

import sys

from ..harness import cases


def main(argv):
    return cases.suite_main(argv, "tests.e2e", "test_game")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
