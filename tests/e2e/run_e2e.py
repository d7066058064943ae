#!/usr/bin/env python3
"""Runs every end-to-end case, each in a process of its own, one after another.

usage: run_e2e.py PROGRAM [--cases MODULE] [NAME_PART ...]
Only the cases whose name contains one of the NAME_PARTs run, if any are given.
MODULE is the file of cases, test_game by default.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CASE_TIMEOUT = 60  # seconds; the longest case needs about 10

NEEDED = {
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "xwininfo": "x11-utils",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
}


def missing_tools(needed):
    missing = sorted({pkg for tool, pkg in needed.items() if not shutil.which(tool)})
    try:
        import gi

        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        missing += ["python3-gi", "gir1.2-atspi-2.0"]
    return missing


def die_with_parent():
    os.setsid()
    ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def case_ids(filters, module="test_game", where=HERE):
    sys.path.insert(0, where)
    suite = unittest.defaultTestLoader.loadTestsFromName(module)
    ids = [t.id() for group in suite for t in (group if isinstance(group, unittest.TestSuite) else [group])]
    return [i for i in ids if not filters or any(f in i for f in filters)]


def main(argv, module="test_game", where=HERE, needed=None):
    if "--cases" in argv[:-1]:
        at = argv.index("--cases")
        module = argv[at + 1]
        argv = argv[:at] + argv[at + 2:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    sys.path.insert(0, where)
    try:
        needed = dict(needed or NEEDED, **getattr(__import__(module), "NEEDED", {}))
    except ImportError:
        needed = needed or NEEDED
    missing = missing_tools(needed)
    if missing:
        print(f"missing: {' '.join(missing)} (scripts/setup-deps --test installs them)", file=sys.stderr)
        return 1
    if not os.access(program, os.X_OK):
        print(f"not an executable: {program}", file=sys.stderr)
        return 1

    env = dict(os.environ, PIROLDA_PROGRAM=program, PYTHONDONTWRITEBYTECODE="1")
    failed = []
    started = time.monotonic()
    ids = case_ids(argv[2:], module, where)
    process = None

    def stop_case(signum, _frame):
        # Let the running case clean up after itself before we go.
        if process and process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(15)
            except subprocess.TimeoutExpired:
                pass
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, stop_case)
    signal.signal(signal.SIGINT, stop_case)
    for case in ids:
        t0 = time.monotonic()
        process = subprocess.Popen([sys.executable, "-m", "unittest", "-v", case], cwd=where, env=env,
                                   preexec_fn=die_with_parent)
        try:
            code = process.wait(CASE_TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            print(f"{case}: no result within {CASE_TIMEOUT} s", file=sys.stderr)
            code = -1
        print(f"--- {case}: {'ok' if code == 0 else 'FAILED'} in {time.monotonic() - t0:.1f} s", flush=True)
        if code != 0:
            failed.append(case)

    took = time.monotonic() - started
    print(f"\n{len(ids) - len(failed)} of {len(ids)} end-to-end cases passed in {took:.0f} s")
    for case in failed:
        print(f"FAILED: {case}")
    return 1 if failed or not ids else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
