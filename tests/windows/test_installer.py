# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a Windows player gets: the installer, installed silently into a new
Wine prefix, starts the game and takes it all away again; the portable zip,
unpacked into another, starts too.

    python3 -m tests.windows build/windows/pirolda.exe --cases test_installer
"""

import os
import re
import subprocess
import tempfile
import zipfile

from .test_game import HUNGARIAN, WineCase
from .wine import MAIN_TITLE, NEEDED, WineSession, copy_of_template, stop_server, unix_path, wait_for_server, wine_env

__all__ = ["NEEDED", "InstallerTest"]
CASE_TIMEOUT = 240
SETUP = os.environ.get("PIROLDA_WINDOWS_SETUP")
ZIP = os.environ.get("PIROLDA_WINDOWS_ZIP")
START_MENU_ENTRY = f"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\{MAIN_TITLE}.lnk"
INSTALLED = "C:\\Program Files\\Pirolda"
UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\hu.zuborka.pirolda"


def snapshot(prefix):
    """Every file of the prefix, and the registry's text, less what Wine
    itself rewrites as it runs (times, its own window places)."""
    files = set()
    for folder, _, names in os.walk(prefix):
        for name in names:
            files.add(os.path.relpath(os.path.join(folder, name), prefix))
    registry = {}
    for hive in ("system.reg", "user.reg"):
        with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
            registry[hive] = {m.group(1) for m in map(re.compile(r"^\[(.*)\]").match, f) if m}
    return files, registry


class InstallerTest(WineCase):
    def run_windows(self, prefix, *argv):
        result = subprocess.run(["wine", *argv], env=wine_env(prefix), capture_output=True, text=True, timeout=180)
        wait_for_server(prefix)
        return result.returncode

    def test_silent_install_start_and_uninstall(self):
        prefix = copy_of_template()
        self.addCleanup(stop_server, prefix)
        before = snapshot(prefix)

        self.assertEqual(self.run_windows(prefix, SETUP, "/S"), 0)
        program = unix_path(prefix, INSTALLED + "\\pirolda.exe")
        for name in ("pirolda.exe", "Uninstall.exe", "COPYING.txt", "README.txt", "Qt-copyright.txt"):
            self.assertTrue(os.path.isfile(unix_path(prefix, f"{INSTALLED}\\{name}")), name)
        self.assertTrue(os.path.isfile(unix_path(prefix, START_MENU_ENTRY)), "no Start-menu entry")
        with open(os.path.join(prefix, "system.reg"), encoding="utf-8", errors="replace") as f:
            self.assertIn(UNINSTALL_KEY.replace("\\", "\\\\"), f.read(), "no entry among the installed programs")

        # The installed game starts, shows its window and ends on F4.
        self.s = WineSession(program, prefix=prefix, env={"LC_ALL": HUNGARIAN})
        self.addCleanup(self.s.stop)
        self.s.start()
        self.s.key("F4")
        self.assertEqual(self.s.wait_exit(), 0)
        wait_for_server(prefix)

        # The uninstaller, as the list of installed programs runs it, leaves nothing behind.
        self.assertEqual(self.run_windows(prefix, unix_path(prefix, INSTALLED + "\\Uninstall.exe"), "/S"), 0)
        # The uninstaller runs a copy of itself from the temporary folder, which removes the rest.
        wait_for_server(prefix)
        after = snapshot(prefix)
        left = sorted(f for f in after[0] - before[0] if "pirolda" in f.lower() or "gyors" in f.lower())
        self.assertEqual(left, [], "files of the game left in the prefix")
        self.assertFalse(os.path.exists(unix_path(prefix, INSTALLED)), "the installation folder is left")
        for hive in after[1]:
            new_keys = sorted(k for k in after[1][hive] - before[1][hive] if "pirolda" in k.lower())
            self.assertEqual(new_keys, [], f"registry keys of the game left in {hive}")

    def test_portable_zip_starts(self):
        prefix = copy_of_template()
        folder = tempfile.mkdtemp(prefix="pirolda-zip-")
        with zipfile.ZipFile(ZIP) as archive:
            names = archive.namelist()
            archive.extractall(folder)
        top = {name.split("/")[0] for name in names}
        self.assertEqual(len(top), 1, f"the zip should hold one folder: {sorted(top)}")
        files = sorted(name.split("/", 1)[1] for name in names if not name.endswith("/"))
        self.assertEqual(files, ["COPYING.txt", "Qt-copyright.txt", "README.txt", "pirolda.exe"])
        program = os.path.join(folder, top.pop(), "pirolda.exe")
        os.chmod(program, 0o755)
        # No DLL beside it: it starts in a prefix that has never seen it.
        self.s = WineSession(program, prefix=prefix, env={"LC_ALL": HUNGARIAN})
        self.addCleanup(self.s.stop)
        self.s.start()
        self.s.key("F4")
        self.assertEqual(self.s.wait_exit(), 0)
