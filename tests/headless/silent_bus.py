#!/usr/bin/env python3
"""The real program on a private X server whose session bus takes connections
but never answers: the main window still maps at once."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/debug/pirolda"
TITLE = "Lássuk, mennyire vagy gyors!"


class SilentBus(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.bus = socket.socket(socket.AF_UNIX)
        self.bus.bind(os.path.join(self.tmp.name, "bus"))
        self.bus.listen(16)  # connections queue up and are never answered
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                     pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        self.game = None

    def tearDown(self):
        for process in (self.game, self.xvfb):
            if process:
                process.kill()
                process.wait()
        self.bus.close()
        self.tmp.cleanup()

    def mapped(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE],
                               env=dict(os.environ, DISPLAY=self.display), capture_output=True)
        return found.returncode == 0

    def test_window_maps_at_once(self):
        env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.tmp.name,
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.tmp.name, "bus"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("WAYLAND_DISPLAY", None)
        started = time.monotonic()
        self.game = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Without the check Qt waits on this bus for about half a minute.
        while not self.mapped():
            self.assertIsNone(self.game.poll(), "the game ended")
            self.assertLess(time.monotonic() - started, 5.0, "no window after 5 s")
            time.sleep(0.05)


if __name__ == "__main__":
    unittest.main(verbosity=2)
