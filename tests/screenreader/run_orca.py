#!/usr/bin/env python3
"""Runs every screen-reader case, each in a process of its own, one after another.

usage: run_orca.py PROGRAM [NAME_PART ...]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import run_e2e  # noqa: E402

NEEDED = dict(run_e2e.NEEDED, orca="orca")

if __name__ == "__main__":
    sys.exit(run_e2e.main(sys.argv, "test_orca", HERE, NEEDED))
