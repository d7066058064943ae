# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Signing: given a certificate and its key, windows/make-packages.cmake signs
the program, the installer, the uninstaller the installer writes, and the
MSI, each of which osslsigncode then verifies against the test's own
certificate authority and not against another; the build's own packages,
made without a key, carry no signature. The authority and the certificate
are made by the test with openssl and thrown away.

    python3 -m tests.windows build/windows/pirolda.exe --cases test_signing
"""

import glob
import os
import subprocess
import tempfile

from .test_game import WineCase
from .wine import NEEDED, copy_of_template, stop_server, unix_path, wait_for_server, wine_env

__all__ = ["NEEDED", "SigningTest"]
NEEDED = dict(NEEDED, openssl="openssl", osslsigncode="osslsigncode", wixl="wixl", makensis="nsis")
CASE_TIMEOUT = 280
SETTINGS = os.environ.get("PIROLDA_WINDOWS_PACKAGES_SETTINGS")
SETUP = os.environ.get("PIROLDA_WINDOWS_SETUP")
MSI = os.environ.get("PIROLDA_WINDOWS_MSI")
ZIP = os.environ.get("PIROLDA_WINDOWS_ZIP")
MAKE_PACKAGES = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                             "windows", "make-packages.cmake")


def run(*argv, cwd=None):
    subprocess.run(argv, cwd=cwd, check=True, capture_output=True, timeout=240)


def make_authority(folder, name):
    """A certificate authority of the test's own: (its certificate, its key)."""
    cert, key = os.path.join(folder, f"{name}.pem"), os.path.join(folder, f"{name}.key")
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", f"/CN={name}",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
        "-keyout", key, "-out", cert)
    return cert, key


def make_signing_certificate(folder, authority):
    """A code-signing certificate issued by authority: (certificate, key)."""
    cert, key, request = (os.path.join(folder, name) for name in ("signer.pem", "signer.key", "signer.csr"))
    extensions = os.path.join(folder, "signer.ext")
    with open(extensions, "w", encoding="ascii") as f:
        f.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n")
    run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Pirolda test signer", "-keyout", key,
        "-out", request)
    run("openssl", "x509", "-req", "-in", request, "-CA", authority[0], "-CAkey", authority[1], "-CAcreateserial",
        "-days", "2", "-extfile", extensions, "-out", cert)
    return cert, key


def verifies(path, authority_cert):
    result = subprocess.run(["osslsigncode", "verify", "-CAfile", authority_cert, "-in", path],
                            capture_output=True, text=True, timeout=120)
    return result.returncode == 0, result.stdout + result.stderr


class SigningTest(WineCase):
    def test_signed_with_a_key_and_unsigned_without(self):
        folder = tempfile.mkdtemp(prefix="pirolda-signing-")
        authority = make_authority(folder, "Pirolda test authority")
        stranger = make_authority(folder, "Another authority")
        signer = make_signing_certificate(folder, authority)
        out = os.path.join(folder, "packages")
        run("cmake", f"-DSETTINGS={SETTINGS}", f"-DOUTPUT={out}", f"-DSIGN_CERT={signer[0]}",
            f"-DSIGN_KEY={signer[1]}", "-P", MAKE_PACKAGES)

        (setup,) = glob.glob(os.path.join(out, "*-setup.exe"))
        (msi,) = glob.glob(os.path.join(out, "*.msi"))
        (program,) = glob.glob(os.path.join(out, "stage", "*", "pirolda.exe"))
        # The uninstaller is written by the installer as it installs.
        prefix = copy_of_template()
        self.addCleanup(stop_server, prefix)
        subprocess.run(["wine", setup, "/S", "/AllUsers"], env=wine_env(prefix), check=True, timeout=180,
                       capture_output=True)
        wait_for_server(prefix)
        uninstaller = unix_path(prefix, "C:\\Program Files\\Pirolda\\Uninstall.exe")
        installed = unix_path(prefix, "C:\\Program Files\\Pirolda\\pirolda.exe")

        for path in (program, installed, setup, uninstaller, msi):
            with self.subTest(os.path.basename(path)):
                ok, said = verifies(path, authority[0])
                self.assertTrue(ok, f"{path} does not verify:\n{said}")
                ok, said = verifies(path, stranger[0])
                self.assertFalse(ok, f"{path} verifies against an authority that did not sign it:\n{said}")

        staged = os.path.join(os.path.dirname(ZIP), "stage", os.path.basename(ZIP)[:-len(".zip")], "pirolda.exe")
        for path in (staged, SETUP, MSI):
            with self.subTest(f"unsigned {os.path.basename(path)}"):
                ok, said = verifies(path, authority[0])
                self.assertFalse(ok, f"{path}, built without a key, verifies:\n{said}")
                self.assertRegex(said, r"(?i)no signature")
