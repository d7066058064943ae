#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the translations against the sources: each .ts declares Hungarian
as its source language, holds exactly the texts the sources have now (lupdate
run on a copy changes nothing), has every text finished, and each translation
keeps its source's place markers (%1) and its access key (&).

usage: check_translations.py LUPDATE SOURCES_LIST INCLUDE_DIR TS_FILE...
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKER = re.compile(r"%\d")
ACCESS_KEY = re.compile(r"&(?=[^&\s])")


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message.findtext("source") or "", message.find("translation")


def faults_of(path, fresh):
    faults = []
    if ET.parse(path).getroot().get("sourcelanguage") != "hu":
        faults.append("does not declare Hungarian as its source language (sourcelanguage=\"hu\")")
    with open(path, encoding="utf-8") as a, open(fresh, encoding="utf-8") as b:
        if a.read() != b.read():
            faults.append("differs from what lupdate makes of the sources now "
                          "(build the update_translations target and translate the new texts)")
    for context, source, translation in messages(fresh):
        where = f"{context}: {source!r}"
        kind = translation.get("type") if translation is not None else "missing"
        text = translation.text or "" if translation is not None else ""
        if kind in ("vanished", "obsolete"):
            faults.append(f"{where}: its source text is gone; remove the translation")
        elif kind == "unfinished" or not text:
            faults.append(f"{where}: no finished translation")
            continue
        elif sorted(MARKER.findall(source)) != sorted(MARKER.findall(text)):
            faults.append(f"{where}: the translation {text!r} does not keep the markers {MARKER.findall(source)}")
        elif bool(ACCESS_KEY.search(source)) != (len(ACCESS_KEY.findall(text)) == 1):
            faults.append(f"{where}: the translation {text!r} must mark one access key as its source does")
    return faults


def main(lupdate, sources, include, ts_files):
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for path in ts_files:
            fresh = os.path.join(scratch, os.path.basename(path))
            shutil.copyfile(path, fresh)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-source-language", "hu", "-I", include,
                            "@" + sources, "-ts", fresh], check=True)
            for fault in faults_of(path, fresh):
                print(f"{os.path.basename(path)}: {fault}")
                failed = True
    if failed:
        sys.exit(1)
    print(f"{len(ts_files)} translation(s) match the sources")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
