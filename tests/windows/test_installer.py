# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a Windows player and a school's administrator get: the NSIS installer
(for every user, and for the current one) and the MSI, each installed
silently into a new Wine prefix over an older version made for the test,
leaving one entry among the installed programs and this version's files; the
game started from it and ended on F4; then the uninstaller as a deployment
tool runs it, which returns once it is done and leaves nothing of the game.
The portable zip, unpacked into another new prefix, starts too.

    python3 -m tests.windows build/windows/pirolda.exe --cases test_installer
"""

import filecmp
import os
import re
import subprocess
import tempfile
import time
import zipfile

from ..harness.desktop import SOURCE
from .test_game import HUNGARIAN, WineCase
from .wine import (MAIN_TITLE, NEEDED, WineSession, copy_of_template, reg_text, registry, snapshot, stop_server,
                   unix_path, wait_for_server, wine_env)

__all__ = ["NEEDED", "NsisForAllUsersTest", "NsisForTheCurrentUserTest", "MsiTest", "FinishPageTest",
           "PortableZipTest"]
CASE_TIMEOUT = 280
SETUP = os.environ.get("PIROLDA_WINDOWS_SETUP")
MSI = os.environ.get("PIROLDA_WINDOWS_MSI")
ZIP = os.environ.get("PIROLDA_WINDOWS_ZIP")
# The same packages of a lower version, made by the test run (windows_older_packages).
OLDER = os.environ.get("PIROLDA_WINDOWS_OLDER", "")
OLDER_VERSION = "0.9.0"
PROGRAM_FILES = "C:\\Program Files\\Pirolda"
COMMON_START_MENU = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"
USER_START_MENU = "C:\\users\\{user}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
FILES = ["COPYING.txt", "Qt-copyright.txt", "README.txt", "pirolda.exe"]


def windows_version():
    """The project's version as Windows shows it: MAJOR.MINOR.PATCH."""
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        version = re.search(r"project\(Pirolda VERSION ([0-9.]+)", f.read()).group(1)
    parts = version.split(".")
    return ".".join((parts + ["0"])[:3])


def entries(prefix):
    """The game's entries among the installed programs: (hive, key, its values)."""
    found = []
    for hive in ("system.reg", "user.reg"):
        for key, values in registry(prefix, hive).items():
            if key.startswith(UNINSTALL + "\\") and reg_text(values.get('DisplayName', '""')) == MAIN_TITLE:
                found.append((hive, key, values))
    return found


def windows_argv(command):
    """A command line as Windows splits it, for wine: an argument with a space
    in it is put back in quotes by Wine, so the program gets this same line."""
    return [m.group(1) if m.group(1) is not None else m.group(2)
            for m in re.finditer(r'"([^"]*)"|(\S+)', command)]


class InstallCase(WineCase):
    """One way to install: install_older and install_current install silently,
    uninstall removes as a deployment tool does."""
    hive = "system.reg"

    def run_windows(self, *argv, wait=True):
        result = subprocess.run(["wine", *argv], env=wine_env(self.prefix), capture_output=True, text=True,
                                timeout=180)
        if wait:
            wait_for_server(self.prefix)
        return result.returncode

    def user(self):
        return next(name for name in os.listdir(os.path.join(self.prefix, "drive_c", "users")) if name != "Public")

    def installed_folder(self):
        return PROGRAM_FILES

    def start_menu_entries(self):
        return [unix_path(self.prefix, f"{folder}\\{MAIN_TITLE}.lnk")
                for folder in (COMMON_START_MENU, USER_START_MENU.format(user=self.user()))]

    def test_upgrade_start_and_uninstall(self):
        self.prefix = copy_of_template()
        self.addCleanup(stop_server, self.prefix)
        before = snapshot(self.prefix)

        # An older version first, then this one over it: one entry, this version's files.
        self.assertEqual(self.install(older=True), 0, "the older version did not install")
        self.assertEqual([reg_text(e[2]["DisplayVersion"]) for e in entries(self.prefix)], [OLDER_VERSION])
        self.assertEqual(self.install(), 0, "this version did not install over the older one")
        found = entries(self.prefix)
        self.assertEqual(len(found), 1, f"entries among the installed programs: {[e[1] for e in found]}")
        hive, key, values = found[0]
        self.assertEqual(hive, self.hive, "installed for the wrong users")
        self.assertEqual(reg_text(values["DisplayVersion"]), windows_version())
        self.assertEqual(reg_text(values["Publisher"]), "The Pirolda developers")
        self.check_entry(values)
        folder = unix_path(self.prefix, self.installed_folder())
        stage = os.path.join(os.path.dirname(ZIP), "stage", os.path.basename(ZIP)[:-len(".zip")])
        for name in FILES:
            self.assertTrue(filecmp.cmp(os.path.join(folder, name), os.path.join(stage, name), shallow=False),
                            f"{name} is not this version's")
        # Windows Installer puts a per-machine package's entry in every user's
        # Start menu; Wine puts it in the current user's.
        self.assertEqual([os.path.exists(path) for path in self.start_menu_entries()].count(True), 1,
                         "one Start-menu entry")

        # The installed game starts, shows its window and ends on F4.
        self.s = WineSession(os.path.join(folder, "pirolda.exe"), prefix=self.prefix, env={"LC_ALL": HUNGARIAN})
        self.addCleanup(self.s.stop)
        self.s.start()
        self.s.key("F4")
        self.assertEqual(self.s.wait_exit(), 0)
        wait_for_server(self.prefix)

        # Uninstalled as a deployment tool does it: when the command returns, the game is gone.
        self.assertEqual(self.uninstall(values), 0)
        for name in FILES:
            self.assertFalse(os.path.exists(os.path.join(folder, name)), f"{name} is left when the uninstaller returns")
        self.assertEqual(entries(self.prefix), [], "the entry is left when the uninstaller returns")
        self.assertFalse(any(os.path.exists(path) for path in self.start_menu_entries()), "the Start-menu entry is left")
        self.after_uninstall()
        wait_for_server(self.prefix)
        after = snapshot(self.prefix)
        self.assertEqual(self.game_files(after[0] - before[0]), [], "files of the game left in the prefix")
        self.assertFalse(os.path.exists(folder), "the installation folder is left")
        for hive in after[1]:
            self.assertEqual(self.game_keys(after[1][hive] - before[1][hive]), [],
                             f"registry keys of the game left in {hive}")

    def check_entry(self, values):
        pass

    def after_uninstall(self):
        pass

    def game_files(self, new):
        return sorted(f for f in new if "pirolda" in f.lower() or "gyors" in f.lower())

    def game_keys(self, new):
        return sorted(k for k in new if "pirolda" in k.lower())


class NsisCase(InstallCase):
    mode = None

    def install(self, older=False):
        setup = os.path.join(OLDER, f"pirolda-{OLDER_VERSION}-setup.exe") if older else SETUP
        return self.run_windows(setup, "/S", self.mode)

    def check_entry(self, values):
        # The list of installed programs shows the size: within a tenth of what was installed, in KiB.
        folder = unix_path(self.prefix, self.installed_folder())
        size = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)) / 1024
        estimated = int(values["EstimatedSize"].split(":")[1], 16)
        self.assertLess(abs(estimated - size), size / 10, f"EstimatedSize {estimated} KiB for {size:.0f} KiB")
        self.assertIn("_?=", reg_text(values["QuietUninstallString"]), "the uninstaller would not be waited for")

    def uninstall(self, values):
        # The server is not waited for: the uninstaller itself must have waited.
        return self.run_windows(*windows_argv(reg_text(values["QuietUninstallString"])), wait=False)

    def after_uninstall(self):
        # Windows lets a running uninstaller move its own file out of the folder;
        # Wine does not, so its file and the folder go at the next start, which
        # this restart of the prefix is.
        wait_for_server(self.prefix)
        subprocess.run(["wineboot", "--restart"], env=wine_env(self.prefix), check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class NsisForAllUsersTest(NsisCase):
    mode = "/AllUsers"


class NsisForTheCurrentUserTest(NsisCase):
    mode = "/CurrentUser"
    hive = "user.reg"

    def installed_folder(self):
        return reg_text(entries(self.prefix)[0][2]["InstallLocation"])

    def check_entry(self, values):
        super().check_entry(values)
        self.assertNotIn("Program Files", reg_text(values["InstallLocation"]))
        self.assertFalse(os.path.exists(unix_path(self.prefix, PROGRAM_FILES)), "a per-user install in Program Files")


class MsiTest(InstallCase):
    def install(self, older=False):
        msi = os.path.join(OLDER, f"pirolda-{OLDER_VERSION}-windows-x86_64.msi") if older else MSI
        return self.run_windows("msiexec", "/i", msi, "/qn")

    def check_entry(self, values):
        # A newer version installed, the older one is refused, and the newer stays.
        older = os.path.join(OLDER, f"pirolda-{OLDER_VERSION}-windows-x86_64.msi")
        self.assertNotEqual(self.run_windows("msiexec", "/i", older, "/qn"), 0, "a downgrade was allowed")
        self.assertEqual([reg_text(e[2]["DisplayVersion"]) for e in entries(self.prefix)], [windows_version()])
        self.product_code = entries(self.prefix)[0][1].rpartition("\\")[2]

    def uninstall(self, values):
        return self.run_windows("msiexec", "/x", MSI, "/qn", wait=False)

    def game_keys(self, new):
        # Windows Installer keeps a product under its code, and packed forms of it.
        code = self.product_code.strip("{}").replace("-", "")
        packed = "".join(code[i:j][::-1] for i, j in ((0, 8), (8, 12), (12, 16))) + "".join(
            code[i + 1] + code[i] for i in range(16, 32, 2))
        return sorted(k for k in new if "pirolda" in k.lower() or self.product_code.lower() in k.lower()
                      or packed.lower() in k.lower())


class FinishPageTest(WineCase):
    def test_the_finish_page_starts_the_game(self):
        # Enter on each page is its default button, up to the finish page's
        # Finish, with its box to start the game ticked: the installer ends,
        # and the desktop's shell (explorer.exe) starts the game.
        self.s = s = WineSession(SETUP, prefix=copy_of_template(), env={"LC_ALL": HUNGARIAN})
        self.addCleanup(s.stop)
        s.start(wait=False)
        deadline = time.monotonic() + 90
        while s.window_id(MAIN_TITLE) is None and time.monotonic() < deadline:
            try:
                installer = s.x("xdotool", "search", "--onlyvisible", "--name", "Telep").split()[0]
                s.focus(installer)
                s.key("Return")
            except RuntimeError:
                pass  # between two pages
            time.sleep(2)
        game = s.wait_window(MAIN_TITLE, 10)
        self.assertEqual(s.process.wait(30), 0, "the installer failed")
        s.focus(game)
        s.key("F4")
        s.wait_no_window(MAIN_TITLE, 15)


class PortableZipTest(WineCase):
    def test_portable_zip_starts(self):
        prefix = copy_of_template()
        folder = tempfile.mkdtemp(prefix="pirolda-zip-")
        with zipfile.ZipFile(ZIP) as archive:
            names = archive.namelist()
            archive.extractall(folder)
        top = {name.split("/")[0] for name in names}
        self.assertEqual(len(top), 1, f"the zip should hold one folder: {sorted(top)}")
        files = sorted(name.split("/", 1)[1] for name in names if not name.endswith("/"))
        self.assertEqual(files, FILES)
        program = os.path.join(folder, top.pop(), "pirolda.exe")
        os.chmod(program, 0o755)
        # No DLL beside it: it starts in a prefix that has never seen it.
        self.s = WineSession(program, prefix=prefix, env={"LC_ALL": HUNGARIAN})
        self.addCleanup(self.s.stop)
        self.s.start()
        self.s.key("F4")
        self.assertEqual(self.s.wait_exit(), 0)


del InstallCase, NsisCase
