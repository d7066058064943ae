# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the cases of a suite that drives the real program, each in a process
and a private desktop of its own, one after another.

A case class says which desktop it needs with a class method desktop(),
returning a desktop.Desktop; the runner starts the case in it. A module of
cases names the tools it needs beside the session's in NEEDED, {tool: Debian
package}.
"""

import importlib
import os
import signal
import subprocess
import sys
import time
import unittest

from .desktop import Desktop, missing_packages

CASE_TIMEOUT = 60  # seconds, unless the module of cases says otherwise; the longest case needs about 10


def cases(module, filters):
    """(case id, its desktop) for each case of module whose id contains one of filters, or every case."""
    found = []

    def walk(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                walk(test)
            elif not filters or any(f in test.id() for f in filters):
                desktop = test.desktop() if hasattr(test, "desktop") else Desktop()
                found.append((test.id(), desktop))

    walk(unittest.defaultTestLoader.loadTestsFromName(module))
    return found


def gi_missing():
    try:
        import gi

        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        return ["python3-gi", "gir1.2-atspi-2.0"]
    return []


def main(argv, module):
    """usage: python3 -m SUITE PROGRAM [NAME_PART ...]: runs module's cases
    against PROGRAM, only those whose name contains one of the NAME_PARTs if
    any are given."""
    if len(argv) < 2 or argv[1].startswith("-"):
        print(f"usage: python3 -m {module.rpartition('.')[0]} PROGRAM [NAME_PART ...]", file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    missing = gi_missing()
    if not missing:
        from .session import NEEDED  # needs python3-gi

        found = cases(module, argv[2:])
        cases_module = importlib.import_module(module)
        wanted = dict(NEEDED, **getattr(cases_module, "NEEDED", {}))
        timeout = getattr(cases_module, "CASE_TIMEOUT", CASE_TIMEOUT)
        for _, desktop in found:
            wanted.update(desktop.needed())
        missing = missing_packages(wanted)
    if missing:
        print(f"missing: {' '.join(missing)} (scripts/setup-deps --test installs them)", file=sys.stderr)
        return 1
    if not os.access(program, os.X_OK):
        print(f"not an executable: {program}", file=sys.stderr)
        return 1

    def stop(signum, _frame):
        # Leaves through the running case's clean-up.
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, stop)
    env = dict(PIROLDA_PROGRAM=program, PYTHONDONTWRITEBYTECODE="1")
    failed = []
    started = time.monotonic()
    for case, desktop in found:
        t0 = time.monotonic()
        try:
            code = desktop.run_module("unittest", ["-v", case], env=env, timeout=timeout)
        except KeyboardInterrupt:
            return 130
        except subprocess.TimeoutExpired:
            print(f"{case}: no result within {timeout} s", file=sys.stderr)
            code = None
        print(f"--- {case}: {'ok' if code == 0 else 'FAILED'} in {time.monotonic() - t0:.1f} s", flush=True)
        if code != 0:
            failed.append(case)

    took = time.monotonic() - started
    print(f"\n{len(found) - len(failed)} of {len(found)} cases passed in {took:.0f} s")
    for case in failed:
        print(f"FAILED: {case}")
    return 1 if failed or not found else 0
