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

from . import outcome
from .desktop import Desktop, missing_packages

CASE_TIMEOUT = 60  # seconds, unless the module of cases says otherwise; the longest case needs about 10


def timed(case):
    """Marks a case that counts the game's real seconds (a short game, a
    countdown that must hold): it runs alone, since a machine loaded by other
    cases would make its clicks and reads late against the clock."""
    case.timed = True
    return case


def is_timed(test):
    return getattr(getattr(test, test._testMethodName, None), "timed", False)


def case_ids(module):
    """The id of every case of module, in the order they run."""
    ids = []

    def walk(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                walk(test)
            else:
                ids.append(test)

    walk(unittest.defaultTestLoader.loadTestsFromName(module))
    return ids


def cases(module, filters):
    """(case id, its desktop) for each case of module whose id contains one of
    filters, or every case; a filter that is a whole case id names that case alone."""
    tests = case_ids(module)
    whole = {test.id() for test in tests} & set(filters)
    return [(test.id(), test.desktop() if hasattr(test, "desktop") else Desktop()) for test in tests
            if not filters or test.id() in whole or any(f in test.id() for f in set(filters) - whole)]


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
    failed, skipped = [], []
    started = time.monotonic()
    for case, desktop in found:
        t0 = time.monotonic()
        try:
            code = desktop.run_module("tests.harness.outcome", ["-v", case], env=env, timeout=timeout)
        except KeyboardInterrupt:
            return 130
        except subprocess.TimeoutExpired:
            print(f"{case}: no result within {timeout} s", file=sys.stderr)
            code = None
        said = {0: "ok", outcome.SKIPPED: "skipped"}.get(code, "FAILED")
        print(f"--- {case}: {said} in {time.monotonic() - t0:.1f} s", flush=True)
        if code == outcome.SKIPPED:
            skipped.append(case)
        elif code != 0:
            failed.append(case)

    took = time.monotonic() - started
    print(f"\n{len(found) - len(failed) - len(skipped)} of {len(found)} cases passed, {len(skipped)} skipped, "
          f"in {took:.0f} s")
    for case in failed:
        print(f"FAILED: {case}")
    if failed or not found:
        return 1
    return outcome.SKIPPED if len(skipped) == len(found) else 0


def suite_main(argv, package, default):
    """main() for a package of case modules run as python3 -m PACKAGE PROGRAM
    [--cases MODULE] [NAME_PART ...]: MODULE is default unless given."""
    module = default
    if "--cases" in argv[:-1]:
        at = argv.index("--cases")
        module = argv[at + 1]
        argv = argv[:at] + argv[at + 2:]
    return main(argv, f"{package}.{module}")


if __name__ == "__main__":
    # python3 -m tests.harness.cases MODULE: the id of each of its cases, one a
    # line, which CMake makes a test of each ("ID timed" for a case that runs
    # alone). A module may take its arguments from sys.argv as it is imported,
    # so it gets none.
    wanted = sys.argv[1]
    del sys.argv[1:]
    listed = case_ids(wanted)
    for test in listed:
        if isinstance(test, unittest.loader._FailedTest):
            sys.exit(f"{wanted}: {test._exception}")
    print("\n".join(test.id() + (" timed" if is_timed(test) else "") for test in listed))
