#!/usr/bin/env python3
"""Checks the files the game installs for desktops and Debian packages.

  desktop FILE      desktop-file-validate reports nothing
  metainfo FILE     appstreamcli validate --no-net --strict reports nothing
  manpage FILE      groff renders the page without a warning
  install BUILDDIR  an install into a scratch DESTDIR holds every file, and
                    the files name each other consistently
  depends BUILDDIR --font FAMILY...
                    the Debian package depends on the packages that hold
                    those font families here (as fontconfig finds them)

A missing tool is a failure, so a machine without it cannot pass by accident.
"""
import argparse
import configparser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}", file=sys.stderr)


def tool(name, package):
    path = shutil.which(name)
    if path is None:
        sys.exit(f"FAIL: '{name}' is not installed (Debian package: {package}); "
                 f"run scripts/setup-deps --test")
    return path


def run(argv):
    result = subprocess.run(argv, capture_output=True, text=True, check=False)
    print(f"$ {' '.join(argv)}\n{result.stdout}{result.stderr}", end="")
    return result


def check_desktop(path):
    result = run([tool("desktop-file-validate", "desktop-file-utils"), path])
    # it exits 0 on warnings and hints, which are defects here too
    if result.returncode != 0 or (result.stdout + result.stderr).strip():
        fail(f"desktop-file-validate objects to {path}")


def check_metainfo(path):
    result = run([tool("appstreamcli", "appstream"), "validate", "--no-net", "--strict",
                  "--pedantic", path])
    if result.returncode != 0:
        fail(f"appstreamcli validate objects to {path}")


def check_manpage(path):
    groff = tool("groff", "groff-base")
    # utf8 is what man uses on today's terminals; ascii exercises the fallbacks
    for device in ("utf8", "ascii"):
        result = run([groff, "-man", "-ww", "-z", f"-T{device}", path])
        if result.returncode != 0 or result.stderr.strip():
            fail(f"groff -T{device} warns about {path}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def read_desktop(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def check_install(builddir, app_id, version, sizes):
    cmake = tool("cmake", "cmake")
    with tempfile.TemporaryDirectory(prefix="pirolda-destdir-") as destdir:
        env = dict(os.environ, DESTDIR=destdir)
        result = subprocess.run([cmake, "--install", builddir, "--prefix", "/usr"],
                                env=env, capture_output=True, text=True, check=False)
        if result.returncode != 0:
            sys.exit(f"FAIL: cmake --install {builddir} failed:\n{result.stdout}{result.stderr}")
        root = os.path.join(destdir, "usr")
        share = os.path.join(root, "share")

        binary = os.path.join(root, "bin", "pirolda")
        if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
            fail("no executable usr/bin/pirolda")

        desktop = os.path.join(share, "applications", f"{app_id}.desktop")
        if not os.path.isfile(desktop):
            fail(f"no usr/share/applications/{app_id}.desktop")
        else:
            entry = read_desktop(desktop)
            exec_name = entry.get("Exec", "").split()[0] if entry.get("Exec") else ""
            if not os.path.isfile(os.path.join(root, "bin", exec_name)):
                fail(f"the menu entry runs '{exec_name}', which is not installed in usr/bin")
            if entry.get("Icon") != app_id:
                fail(f"the menu entry's Icon is '{entry.get('Icon')}', not '{app_id}'")

        hicolor = os.path.join(share, "icons", "hicolor")
        for size in sizes:
            icon = os.path.join(hicolor, f"{size}x{size}", "apps", f"{app_id}.png")
            if not os.path.isfile(icon):
                fail(f"no {size}x{size} icon")
            elif png_size(icon) != (size, size):
                fail(f"the {size}x{size} icon is a PNG of {png_size(icon)}")
        svg = os.path.join(hicolor, "scalable", "apps", f"{app_id}.svg")
        if not os.path.isfile(svg):
            fail("no scalable icon")
        else:
            try:
                if not ET.parse(svg).getroot().tag.endswith("svg"):
                    fail("the scalable icon is not an SVG")
            except ET.ParseError as e:
                fail(f"the scalable icon is not well-formed XML: {e}")

        metainfo = os.path.join(share, "metainfo", f"{app_id}.metainfo.xml")
        if not os.path.isfile(metainfo):
            fail(f"no usr/share/metainfo/{app_id}.metainfo.xml")
        else:
            component = ET.parse(metainfo).getroot()
            if component.findtext("id") != app_id:
                fail(f"the metainfo's id is '{component.findtext('id')}', not '{app_id}'")
            if component.findtext("launchable") != f"{app_id}.desktop":
                fail("the metainfo does not launch the installed desktop entry")
            releases = component.findall("releases/release")
            if not releases or releases[0].get("version") != version:
                fail(f"the metainfo's newest release is not {version}")

        manpage = os.path.join(share, "man", "man6", "pirolda.6")
        if not os.path.isfile(manpage):
            fail("no usr/share/man/man6/pirolda.6")
        else:
            with open(manpage, encoding="utf-8") as f:
                header = re.search(r'^\.TH\s+PIROLDA\s+6\s+"[^"]*"\s+"Pirolda ([^"]+)"', f.read(), re.M)
            if not header or header.group(1) != version:
                fail(f"the man page does not say it documents version {version}")

        # AppStream's own cross-check of metainfo, desktop entry and icons
        result = run([tool("appstreamcli", "appstream"), "validate-tree", "--no-net", "--strict",
                      destdir + "/usr"])
        if result.returncode != 0:
            fail("appstreamcli validate-tree objects to the installed tree")


def check_depends(builddir, families):
    config = os.path.join(builddir, "CPackConfig.cmake")
    try:
        with open(config, encoding="utf-8") as f:
            found = re.search(r'^set\(CPACK_DEBIAN_PACKAGE_DEPENDS "([^"]*)"\)', f.read(), re.M)
    except OSError as e:
        sys.exit(f"FAIL: cannot read {config}: {e}")
    if not found:
        sys.exit(f"FAIL: {config} sets no Depends")
    # "a, b | c (>= 1)": each group is satisfied by any one of its alternatives
    groups = [[alt.split("(")[0].strip() for alt in group.split("|")] for group in found.group(1).split(",")]
    print(f"Depends: {found.group(1)}")
    fc_match = tool("fc-match", "fontconfig")
    for family in families:
        result = run([fc_match, "-f", "%{family[0]}\n%{file}\n", family])
        matched, path = (result.stdout.splitlines() + ["", ""])[:2]
        if matched != family:
            fail(f"no font of the family {family!r} is installed here (fontconfig offers {matched!r})")
            continue
        owner = run(["dpkg-query", "-S", path])
        package = owner.stdout.split(":")[0].split(",")[0].strip() if owner.returncode == 0 else ""
        if not package:
            fail(f"no Debian package holds {path}, the {family!r} font")
        elif not any(package in group for group in groups):
            fail(f"the package does not depend on {package}, which holds the {family!r} font")
        elif any(package in group and group[0] != package for group in groups):
            fail(f"{package}, which holds the {family!r} font, is only an alternative in Depends")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=("desktop", "metainfo", "manpage", "install", "depends"))
    parser.add_argument("path")
    parser.add_argument("--app-id")
    parser.add_argument("--version")
    parser.add_argument("--icon-sizes", help="space- or semicolon-separated pixel sizes")
    parser.add_argument("--font", action="append", default=[], help="a font family the windows ask for")
    args = parser.parse_args()

    if args.what == "install":
        if not (args.app_id and args.version and args.icon_sizes):
            parser.error("install needs --app-id, --version and --icon-sizes")
        sizes = [int(s) for s in re.split(r"[;\s]+", args.icon_sizes.strip())]
        check_install(args.path, args.app_id, args.version, sizes)
    elif args.what == "depends":
        if not args.font:
            parser.error("depends needs at least one --font")
        check_depends(args.path, args.font)
    else:
        if not os.path.isfile(args.path):
            sys.exit(f"FAIL: no file {args.path}")
        {"desktop": check_desktop, "metainfo": check_metainfo, "manpage": check_manpage}[args.what](args.path)

    if failures:
        sys.exit(f"{len(failures)} check(s) failed")
    print("all checks passed")


if __name__ == "__main__":
    main()
