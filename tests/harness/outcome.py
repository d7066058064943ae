# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""unittest's main, with an exit status CTest can tell a skip by: 0 when the
cases passed, 77 (the suites' SKIP_RETURN_CODE) when every case that ran was
skipped, 1 otherwise. python3 -m tests.harness.outcome [-v] CASE_ID ... runs
cases by id, as python3 -m unittest does."""

import sys
import unittest

SKIPPED = 77


def main(**kwargs):
    result = unittest.main(exit=False, **kwargs).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(SKIPPED if result.testsRun and len(result.skipped) == result.testsRun else 0)


if __name__ == "__main__":
    main(module=None)
