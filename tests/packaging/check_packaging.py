#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the files the game installs for desktops and Debian packages.

  desktop BUILDDIR  the menu entry, as installed under two prefixes, passes
                    desktop-file-validate and runs the installed binary
  metainfo FILE     appstreamcli validate --pedantic and appstream-util
                    validate-relax pass; each misses nothing but what needs
                    the project's public address (appstream-util only where
                    the release still has it)
  manpage FILE      groff renders the page without a warning
  install BUILDDIR  an install into a scratch DESTDIR holds every file, and
                    the files name each other consistently
  depends CONTROL --font FAMILY... [--package NAME...] [--recommend NAME...]
                    the Debian package depends on the packages that hold
                    those font families here (as fontconfig finds them) and
                    on the named packages, and recommends the --recommend ones
  identity SOURCEDIR --version VERSION
                    debian/changelog releases that version, signed by the
                    maintainer debian/control names
  licensing SOURCEDIR
                    reuse lint passes
  deb SOURCEDIR --version VERSION
                    scripts/package builds a package that lintian passes
                    with no error or warning, built with Debian's hardening
                    flags, holding the game where Debian keeps games
  autopkgtest SOURCEDIR --version VERSION --testbed DIR
                    debian/tests pass on that built package, installed by
                    autopkgtest in a new minimal root of this machine's
                    Debian release (its unshare server) with nothing but the tests' Depends, so a
                    dependency the package or a test fails to name fails;
                    the root is scripts/base-root's, the downloaded packages
                    are kept in DIR

A missing tool is a failure, so a machine without it cannot pass by accident.
"""
import argparse
import configparser
import json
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


def validate_desktop(path):
    result = run([tool("desktop-file-validate", "desktop-file-utils"), path])
    # it exits 0 on warnings and hints, which are defects here too
    if result.returncode != 0 or (result.stdout + result.stderr).strip():
        fail(f"desktop-file-validate objects to {path}")


def install_into(builddir, destdir, prefix):
    env = dict(os.environ, DESTDIR=destdir)
    result = subprocess.run([tool("cmake", "cmake"), "--install", builddir, "--prefix", prefix],
                            env=env, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"FAIL: cmake --install {builddir} failed:\n{result.stdout}{result.stderr}")


def check_desktop(builddir, app_id):
    # The entry names the binary by where it was installed, whatever the prefix.
    for prefix in ("/usr", "/opt/pirolda"):
        with tempfile.TemporaryDirectory(prefix="pirolda-destdir-") as destdir:
            install_into(builddir, destdir, prefix)
            entry_path = os.path.join(destdir + prefix, "share", "applications", f"{app_id}.desktop")
            if not os.path.isfile(entry_path):
                fail(f"no {prefix}/share/applications/{app_id}.desktop")
                continue
            validate_desktop(entry_path)
            command = read_desktop(entry_path).get("Exec", "").split()
            binary = f"{prefix}/bin/pirolda"
            if command[:1] != [binary]:
                fail(f"installed under {prefix}, the menu entry runs {command}, not {binary}")
            elif not os.access(destdir + binary, os.X_OK):
                fail(f"the menu entry runs {binary}, which is not installed")


# What the validators may still miss: each needs the project's public address
# or contact, which do not exist yet (README, Packaging).
NEEDS_PUBLIC_ADDRESS = {"<url> is not present", "<update_contact> is not present", "url-homepage-missing"}


def in_release(package):
    """Whether apt knows a version of package to install here."""
    policy = subprocess.run(["apt-cache", "policy", package], capture_output=True, text=True, check=False)
    candidate = re.search(r"^\s*Candidate:\s*(\S+)", policy.stdout, re.M)
    return bool(candidate) and candidate.group(1) != "(none)"


def appstreamcli(command, path):
    """appstreamcli COMMAND --pedantic on path; like the stores, only its
    warnings and errors fail, and of those only what the project can give now."""
    result = run([tool("appstreamcli", "appstream"), command, "--no-net", "--pedantic", path])
    # "W: org.example.id:12: tag-name hint"
    complaints = {m.group(1) for m in re.finditer(r"^\s*[EW]: \S+ ([a-z0-9-]+)", result.stdout, re.M)}
    if result.returncode != 0 and not complaints:
        fail(f"appstreamcli {command} objects to {path} without saying why")
    for complaint in sorted(complaints & NEEDS_PUBLIC_ADDRESS):
        print(f"appstreamcli {command}: {complaint}: left for when the project has a public address")
    for complaint in sorted(complaints - NEEDS_PUBLIC_ADDRESS):
        fail(f"appstreamcli {command}: {complaint}")


def check_metainfo(path):
    appstreamcli("validate", path)
    if not shutil.which("appstream-util") and not in_release("appstream-util"):
        print("appstream-util: not in this release of Debian (gone after Debian 13); appstreamcli alone checks")
        return
    # appstream-util knows only files named as installed
    with tempfile.TemporaryDirectory(prefix="pirolda-metainfo-") as scratch:
        named = os.path.join(scratch, "pirolda.metainfo.xml")
        # appstream-glib 0.8 predates the <recommends> relation (AppStream 0.12) and calls it an
        # unknown tag; it checks the rest of the file without it.
        with open(path, encoding="utf-8") as source, open(named, "w", encoding="utf-8") as copy:
            copy.write(re.sub(r"\s*<recommends>.*?</recommends>", "", source.read(), flags=re.S))
        util = tool("appstream-util", "appstream-util")
        if run([util, "validate-relax", "--nonet", named]).returncode != 0:
            fail(f"appstream-util validate-relax objects to {path}")
        strict = run([util, "validate-strict", "--nonet", named])
    complaints = {line.split(":", 1)[1].strip() for line in strict.stdout.splitlines()
                  if line.startswith("\u2022") and ":" in line}
    if strict.returncode != 0 and not complaints:
        fail("appstream-util validate-strict fails without saying why")
    for complaint in sorted(complaints - NEEDS_PUBLIC_ADDRESS):
        fail(f"appstream-util validate-strict: {complaint}")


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
    with tempfile.TemporaryDirectory(prefix="pirolda-destdir-") as destdir:
        install_into(builddir, destdir, "/usr")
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
        appstreamcli("validate-tree", destdir + "/usr")


def read_control(path):
    """The paragraphs of a Debian control file, as dicts of their fields."""
    paragraphs, fields, name = [], {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#"):
                continue
            if not line.strip():
                if fields:
                    paragraphs.append(fields)
                fields, name = {}, None
            elif line[0] in " \t" and name:
                fields[name] += "\n" + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
    if fields:
        paragraphs.append(fields)
    return paragraphs


def depends_groups(depends, versions=False):
    """"a, b | c (>= 1)": each group is satisfied by any one of its
    alternatives; with versions, each alternative is (name, "(>= 1)" or "")."""
    groups = []
    for group in depends.replace("\n", " ").split(","):
        if group.strip():
            alternatives = [(alt.split("(")[0].strip(), alt.partition("(")[2].rstrip(") ").strip())
                            for alt in group.split("|")]
            groups.append(alternatives if versions else [name for name, _ in alternatives])
    return groups


def installable(name, relation):
    """Whether apt here has a version of name to install that meets relation ("(>= 1:2)" without brackets)."""
    policy = subprocess.run(["apt-cache", "policy", name], capture_output=True, text=True, check=False)
    candidate = re.search(r"^\s*Candidate:\s*(\S+)", policy.stdout, re.M)
    if not candidate or candidate.group(1) == "(none)":
        return False
    if not relation:
        return True
    operator, version = relation.split()
    dpkg = {">=": "ge", "<=": "le", ">>": "gt", "<<": "lt", "=": "eq"}[operator]
    return subprocess.run(["dpkg", "--compare-versions", candidate.group(1), dpkg, version],
                          check=False).returncode == 0


def check_depends(control, families, packages, recommended):
    binaries = [p for p in read_control(control) if "Package" in p]
    if len(binaries) != 1 or "Depends" not in binaries[0]:
        sys.exit(f"FAIL: {control} holds no binary package with Depends")
    depends = binaries[0]["Depends"]
    groups = depends_groups(depends)
    recommends = depends_groups(binaries[0].get("Recommends", ""))
    print(f"Depends: {depends}\nRecommends: {binaries[0].get('Recommends', '')}")
    for package in packages:
        if [package] not in groups:
            fail(f"the package does not depend on {package} alone")
    for package in recommended:
        if [package] not in recommends or any(package in group for group in groups):
            fail(f"the package does not recommend {package} alone, without depending on it")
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
        else:
            # apt takes the first alternative it can install: on this release, the font's.
            for group in depends_groups(depends, versions=True):
                names = [name for name, _ in group]
                if package in names:
                    before = [f"{name} ({relation})" if relation else name
                              for name, relation in group[:names.index(package)] if installable(name, relation)]
                    if before:
                        fail(f"{package}, which holds the {family!r} font, is only an alternative in Depends: "
                             f"apt here would install {before[0]}")


def check_identity(source, version):
    changelog = {}
    for field in ("Version", "Maintainer"):
        result = run(["dpkg-parsechangelog", "-l", os.path.join(source, "debian", "changelog"),
                      "-S", field])
        if result.returncode != 0:
            sys.exit("FAIL: dpkg-parsechangelog cannot read debian/changelog")
        changelog[field] = result.stdout.strip()
    if changelog["Version"] != version:
        fail(f"debian/changelog releases {changelog['Version']}, project() says {version}")
    source_stanza = read_control(os.path.join(source, "debian", "control"))[0]
    if changelog["Maintainer"] != source_stanza.get("Maintainer"):
        fail(f"debian/changelog is signed by {changelog['Maintainer']}, "
             f"debian/control names {source_stanza.get('Maintainer')}")


def check_licensing(source):
    result = subprocess.run([tool("reuse", "reuse"), "lint"], cwd=source, capture_output=True,
                            text=True, check=False)
    print(result.stdout + result.stderr, end="")
    if result.returncode != 0:
        fail("reuse lint: the files above lack copyright or licence information")


# lintian of Debian 13 and later runs appstreamcli validate-tree, which asks
# for the homepage; the tag names no more, and the install check runs the same
# validator with nothing but the homepage excused. (Debian 12's lintian knows
# no such tag, and calls an override of it an error.)
LINTIAN_NEEDS_PUBLIC_ADDRESS = {"appstream-metadata-validation-failed"}


def check_deb(source, version):
    build = subprocess.run([os.path.join(source, "scripts", "package")], capture_output=True,
                           text=True, check=False)
    if build.returncode != 0:
        sys.exit(f"FAIL: scripts/package failed:\n{build.stderr[-4000:]}")
    deb = build.stdout.strip().splitlines()[-1]
    print(f"built {deb}")
    if not os.path.basename(deb).startswith(f"pirolda_{version}_"):
        fail(f"the package is not of version {version}: {deb}")

    result = run([tool("lintian", "lintian"), "--fail-on", "error,warning", "--display-info", deb])
    # "W: pirolda: tag-name context"
    tags = set(re.findall(r"^[EW]: \S+: (\S+)", result.stdout, re.M))
    if result.returncode != 0 and not tags:
        fail("lintian fails without naming a tag")
    for tag in sorted(tags & LINTIAN_NEEDS_PUBLIC_ADDRESS):
        print(f"lintian: {tag}: left for when the project has a public address")
    for tag in sorted(tags - LINTIAN_NEEDS_PUBLIC_ADDRESS):
        fail(f"lintian reports {tag}")

    with tempfile.TemporaryDirectory(prefix="pirolda-deb-") as root:
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        binary = os.path.join(root, "usr", "games", "pirolda")
        if not os.access(binary, os.X_OK):
            fail("no executable usr/games/pirolda in the package")
        else:
            # FORTIFY_SOURCE is checked in the build's commands below: this
            # tool wants a call the compiler could fortify, which a binary may lack.
            # Debian 12's flags have no control-flow protection to check
            checker = tool("hardening-check", "devscripts")
            options = ["--nofortify", "--nocfprotection"]
            # hardening-check 2.25 and later ask every binary for AArch64's branch protection,
            # which no other architecture's flags give.
            arch = subprocess.run(["dpkg-architecture", "-qDEB_HOST_ARCH"], capture_output=True, text=True,
                                  check=True).stdout.strip()
            helped = subprocess.run([checker, "--help"], capture_output=True, text=True, check=False)
            knows = helped.stdout + helped.stderr
            if arch != "arm64" and "--nobranchprotection" in knows:
                options.append("--nobranchprotection")
            result = run([checker, *options, binary])
            if result.returncode != 0:
                fail("the binary lacks PIE, the stack protector, RELRO or BIND_NOW")
        for path in ("usr/share/doc/pirolda/copyright", "usr/share/doc/pirolda/changelog.gz",
                     "usr/share/man/man6/pirolda.6.gz"):
            if not os.path.isfile(os.path.join(root, path)):
                fail(f"no {path} in the package")
        entries = [os.path.join(root, "usr/share/applications", name)
                   for name in os.listdir(os.path.join(root, "usr/share/applications"))]
        for entry in entries:
            command = read_desktop(entry).get("Exec", "").split()
            if command[:1] != ["/usr/games/pirolda"]:
                fail(f"the packaged menu entry runs {command}, not /usr/games/pirolda")

    # Every compile and link of the packaged build carries Debian's hardening flags.
    env = dict(os.environ, DEB_BUILD_MAINT_OPTIONS="hardening=+all")
    flags = {}
    for name in ("CPPFLAGS", "CXXFLAGS", "LDFLAGS"):
        flags[name] = subprocess.run(["dpkg-buildflags", "--get", name], env=env, capture_output=True,
                                     text=True, check=True).stdout.split()
    wanted = [f for f in flags["CPPFLAGS"] + flags["CXXFLAGS"] if not f.startswith("-ffile-prefix-map")]
    builddir = os.path.join(os.path.dirname(deb), f"pirolda-{version}", "build", "package")
    with open(os.path.join(builddir, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    for entry in commands:
        missing = [f for f in wanted if f not in entry["command"].split()]
        if missing:
            fail(f"{entry['file']} is compiled without {' '.join(missing)}")
    with open(os.path.join(builddir, "build.ninja"), encoding="utf-8") as f:
        ninja = f.read()
    link = re.search(r"^build pirolda: CXX_EXECUTABLE_LINKER.*?\n  LINK_FLAGS = ([^\n]*)", ninja, re.M | re.S)
    if not link:
        fail("the packaged build has no link of pirolda")
    else:
        missing = [f for f in flags["LDFLAGS"] if f not in link.group(1).split()]
        if missing:
            fail(f"pirolda is linked without {' '.join(missing)}")
    print(f"{len(commands)} compile commands carry: {' '.join(wanted)}; the link: {' '.join(flags['LDFLAGS'])}")


def testbed_tarball(source):
    """The minimal Debian 12 root that every check starts from (scripts/base-root)."""
    result = subprocess.run([os.path.join(source, "scripts", "base-root")], stdout=subprocess.PIPE, text=True,
                            check=False)
    if result.returncode != 0:
        sys.exit("FAIL: scripts/base-root could not make the testbed (in unshare mode mmdebstrap needs the Debian "
                 "package uidmap and subordinate ids for this account: scripts/setup-deps --test)")
    return result.stdout.strip()


def check_autopkgtest(source, version, folder):
    arch = subprocess.run(["dpkg-architecture", "-qDEB_HOST_ARCH"], capture_output=True, text=True,
                          check=True).stdout.strip()
    deb = os.path.join(source, "build", "package", f"pirolda_{version}_{arch}.deb")
    if not os.path.isfile(deb):
        sys.exit(f"FAIL: no {deb}: the test packaging_deb builds it")
    tarball = testbed_tarball(source)
    archives = os.path.join(folder, "archives")
    os.makedirs(os.path.join(archives, "partial"), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="pirolda-autopkgtest-") as scratch:
        # What the tests need of the tree: the packaging and the test suites, not its builds.
        tree = os.path.join(scratch, "source")
        for part in ("debian", "tests"):
            shutil.copytree(os.path.join(source, part), os.path.join(tree, part),
                            ignore=shutil.ignore_patterns("__pycache__"))
        result = subprocess.run([tool("autopkgtest", "autopkgtest"), "--output-dir", os.path.join(scratch, "out"),
                                 # mmdebstrap leaves a root without package lists
                                 "--setup-commands", "apt-get update",
                                 deb, tree + "/", "--", "unshare", "--tarball", tarball,
                                 "--bind", archives, "/var/cache/apt/archives"], check=False)
    # 2: a test was skipped, which here means one could not run
    if result.returncode != 0:
        fail(f"autopkgtest failed (status {result.returncode}; 2: a test skipped, 4: a test failed, "
             "16: the testbed could not be made)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=("desktop", "metainfo", "manpage", "install", "depends",
                                         "identity", "licensing", "deb", "autopkgtest"))
    parser.add_argument("path")
    parser.add_argument("--app-id")
    parser.add_argument("--version")
    parser.add_argument("--testbed", help="where the autopkgtest testbed's downloaded packages are kept")
    parser.add_argument("--icon-sizes", help="space- or semicolon-separated pixel sizes")
    parser.add_argument("--font", action="append", default=[], help="a font family the windows ask for")
    parser.add_argument("--package", action="append", default=[], help="a package needed as it is")
    parser.add_argument("--recommend", action="append", default=[], help="a package recommended, not needed")
    args = parser.parse_args()

    if args.what == "install":
        if not (args.app_id and args.version and args.icon_sizes):
            parser.error("install needs --app-id, --version and --icon-sizes")
        sizes = [int(s) for s in re.split(r"[;\s]+", args.icon_sizes.strip())]
        check_install(args.path, args.app_id, args.version, sizes)
    elif args.what == "depends":
        if not args.font:
            parser.error("depends needs at least one --font")
        check_depends(args.path, args.font, args.package, args.recommend)
    elif args.what == "desktop":
        if not args.app_id:
            parser.error("desktop needs --app-id")
        check_desktop(args.path, args.app_id)
    elif args.what in ("identity", "deb"):
        if not args.version:
            parser.error(f"{args.what} needs --version")
        {"identity": check_identity, "deb": check_deb}[args.what](args.path, args.version)
    elif args.what == "autopkgtest":
        if not (args.version and args.testbed):
            parser.error("autopkgtest needs --version and --testbed")
        check_autopkgtest(args.path, args.version, args.testbed)
    elif args.what == "licensing":
        check_licensing(args.path)
    else:
        if not os.path.isfile(args.path):
            sys.exit(f"FAIL: no file {args.path}")
        {"metainfo": check_metainfo, "manpage": check_manpage}[args.what](args.path)

    if failures:
        sys.exit(f"{len(failures)} check(s) failed")
    print("all checks passed")


if __name__ == "__main__":
    main()
