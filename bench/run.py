# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the game against bare Qt baselines and prints one table.

Everything runs on the private X server of the desktop this runs in (see
__main__.py), one program at a time, with bench_measure watching from
outside. Each figure measures the game and its baseline in the same run.
scripts/bench builds the programs and then runs this.
"""

import argparse
import contextlib
import datetime
import os
import platform
import statistics
import subprocess
import sys
import tempfile

GAME_TITLE = "Lássuk, mennyire vagy gyors!"
CLICK_TITLE = "Baseline click"
WINDOW_TITLE = "Baseline window"
COUNTDOWN_TITLE = "Baseline countdown"
GAME_SECONDS = 60
CPU_SECONDS = 30
CPU_BLOCKS = 3  # CPU_SECONDS in this many alternating windows per program
CPU_SETTLE_MS = 2000  # start-up is over well before this
SCREEN = (1280, 1024)
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def log(text):
    print(text, file=sys.stderr, flush=True)


class Measure:
    """Runs bench_measure with the programs' environment and reads its "name value" lines."""

    def __init__(self, build_dir, display, runtime_dir, keep_dir=None):
        self.keep_dir = keep_dir
        self.kept = 0
        self.tool = os.path.join(build_dir, "bench", "bench_measure")
        self.game = os.path.join(build_dir, "pirolda")
        self.baseline = {name: os.path.join(build_dir, "bench", name)
                         for name in ("baseline_click", "baseline_window", "baseline_countdown")}
        # The same plain environment for every program: no Qt settings from
        # the caller, and no session bus, so that none waits on one.
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        self.env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime_dir,
                        DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bench-no-bus")

    def __call__(self, mode, title, program, *options):
        run = subprocess.run([self.tool, mode, *options, title, program], env=self.env,
                             capture_output=True, text=True, timeout=150)
        if run.returncode != 0:
            raise RuntimeError(f"{mode} {os.path.basename(program)}: {run.stderr.strip()}")
        if self.keep_dir:
            self.kept += 1
            name = f"{self.kept:03}-{mode}-{os.path.basename(program)}.txt"
            with open(os.path.join(self.keep_dir, name), "w") as raw:
                raw.write(run.stdout)
        values = {}
        for line in run.stdout.splitlines():
            name, value = line.split()
            values.setdefault(name, []).append(float(value))
        return values


def p90(samples):
    return statistics.quantiles(samples, n=10, method="inclusive")[8]


def click(measure, hits, blocks=4):
    # Blocks of hits, alternating between the programs, so that both meet the
    # machine's other load alike.
    per_block = -(-hits // blocks)
    log(f"click to pixels: {blocks} blocks of {per_block} hits on each program, alternating")
    programs = [(GAME_TITLE, measure.game), (CLICK_TITLE, measure.baseline["baseline_click"])]
    latencies = {title: [] for title, _ in programs}
    misses = {title: 0 for title, _ in programs}
    for _ in range(blocks):
        for title, program in programs:
            values = measure("click", title, program, "--hits", str(per_block), "--warmup", "5")
            latencies[title] += values["latency_ms"]
            misses[title] += int(values["misses"][0])
    g, b = latencies[GAME_TITLE], latencies[CLICK_TITLE]
    return [
        ("Click to pixels, median (ms)", statistics.median(g), statistics.median(b), "≤ 1.2 × baseline",
         lambda gv, bv: gv <= 1.2 * bv),
        ("Click to pixels, p90 (ms)", p90(g), p90(b), "≤ 5 ms", lambda gv, bv: gv <= 5),
    ], [f"click: {len(g)} and {len(b)} hits timed; max {max(g):.2f} and {max(b):.2f} ms; "
        f"wrong-button guesses {misses[GAME_TITLE]} and {misses[CLICK_TITLE]} (not timed)"]


def startup(measure, runs, under=""):
    log(f"start-up and memory{under}: 2 warm-up and {runs} timed runs of each, alternating")
    programs = [(GAME_TITLE, measure.game), (WINDOW_TITLE, measure.baseline["baseline_window"])]
    results = {title: {"startup_ms": [], "vmhwm_kb": []} for title, _ in programs}
    for run in range(2 + runs):
        for title, program in programs:
            values = measure("startup", title, program)
            if run >= 2:
                for name in results[title]:
                    results[title][name] += values[name]
    g, b = results[GAME_TITLE], results[WINDOW_TITLE]
    return [
        (f"Start-up to mapped window{under}, median (ms)", statistics.median(g["startup_ms"]),
         statistics.median(b["startup_ms"]), "≤ 1.05 × baseline", lambda gv, bv: gv <= 1.05 * bv),
        (f"Peak resident memory (VmHWM){under}, median (MiB)", statistics.median(g["vmhwm_kb"]) / 1024,
         statistics.median(b["vmhwm_kb"]) / 1024, "≤ 1.15 × baseline", lambda gv, bv: gv <= 1.15 * bv),
    ], [f"start-up{under}: {runs} runs each; game {min(g['startup_ms']):.1f}–{max(g['startup_ms']):.1f} ms, "
        f"baseline {min(b['startup_ms']):.1f}–{max(b['startup_ms']):.1f} ms"]


@contextlib.contextmanager
def desktop_buses(measure, screen_reader):
    """A session bus with the accessibility bus and its registry running, as on
    a desktop (the launcher names the bus on the X root window too), with the
    desktop's accessibility status on or off; yields a Measure whose programs
    run on them."""
    env = dict(measure.env, GSETTINGS_BACKEND="memory")
    env.pop("DBUS_SESSION_BUS_ADDRESS")
    started = []
    try:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                               env=env, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        started.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        started.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def send(*argv, bus_address=None):
            where = f"--bus={bus_address}" if bus_address else "--session"
            return subprocess.run(["dbus-send", where, "--print-reply=literal", *argv], env=env,
                                  capture_output=True, text=True, timeout=10)

        for _ in range(100):
            reply = send("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if reply.returncode == 0 and reply.stdout.strip():
                break
            subprocess.run(["sleep", "0.1"])
        else:
            raise RuntimeError("no accessibility bus")
        # The registry is started by the first call to it.
        if send("--dest=org.a11y.atspi.Registry", "/", "org.freedesktop.DBus.Peer.Ping",
                bus_address=reply.stdout.strip()).returncode != 0:
            raise RuntimeError("no accessibility registry")
        status = "true" if screen_reader else "false"
        for name in ("IsEnabled", "ScreenReaderEnabled"):
            send("--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                 "string:org.a11y.Status", f"string:{name}", f"variant:boolean:{status}")
        said = send("--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Get",
                    "string:org.a11y.Status", "string:ScreenReaderEnabled").stdout.split()
        if said[-1:] != [status]:
            raise RuntimeError(f"the accessibility status would not turn {status}: {said}")
        on_buses = Measure.__new__(Measure)
        on_buses.__dict__.update(measure.__dict__)
        on_buses.env = dict(measure.env, DBUS_SESSION_BUS_ADDRESS=env["DBUS_SESSION_BUS_ADDRESS"])
        yield on_buses
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait(10)


def startup_on_buses(measure, runs):
    rows, notes = [], []
    for screen_reader in (True, False):
        under = f", session and accessibility bus, screen reader {'on' if screen_reader else 'off'}"
        with desktop_buses(measure, screen_reader) as on_buses:
            new_rows, new_notes = startup(on_buses, runs, under)
        rows += new_rows
        notes += new_notes
    return rows, notes


def deviations(repaints, dialog, anchor, first_k):
    """Signed deviations of the repaints from anchor + k s (k from first_k), and of the dialog."""
    ticks = [t - (anchor + 1000 * (first_k + i)) for i, t in enumerate(repaints)]
    return ticks, dialog - (anchor + 1000 * (first_k + len(repaints) - 1))


def countdown(measure):
    log(f"countdown: a whole {GAME_SECONDS} s game, then the baseline's")
    options = ("--settle-ms", str(CPU_SETTLE_MS), "--seconds", "1")
    game = measure("countdown", GAME_TITLE, measure.game, *options)
    base = measure("countdown", COUNTDOWN_TITLE, measure.baseline["baseline_countdown"], *options)

    rows, notes = [], []
    figures = {}
    for name, values in (("game", game), ("baseline", base)):
        repaints, dialog = values.get("repaint_ms", []), values["dialog_ms"][0]
        if len(repaints) != GAME_SECONDS:
            raise RuntimeError(f"countdown {name}: {len(repaints)} repaints of the time display, "
                               f"not {GAME_SECONDS}")
        # Anchored at the map: the player sees the game start when the window appears.
        by_map, dialog_by_map = deviations(repaints, dialog, 0.0, 1)
        # Anchored at the first repaint: the timer's own regularity, without its start offset.
        by_first, dialog_by_first = deviations(repaints, dialog, repaints[0], 0)
        figures[name] = (by_map, dialog_by_map, by_first, dialog_by_first)
        notes.append(f"countdown {name}: repaints on average {statistics.mean(by_map):+.2f} ms from map + k s; "
                     f"time-up dialog {dialog_by_map:+.2f} ms from map + 60 s, "
                     f"{dialog_by_first:+.2f} ms from first repaint + 59 s")

    def worst(devs):
        return max(abs(d) for d in devs)

    def typical(devs):
        return statistics.median(abs(d) for d in devs)

    g, b = figures["game"], figures["baseline"]
    rows += [
        ("Countdown repaint vs map + k s, max deviation (ms)", worst(g[0]), worst(b[0]), "≤ bare countdown",
         lambda gv, bv: gv <= bv),
        ("Countdown repaint vs map + k s, median deviation (ms)", typical(g[0]), typical(b[0]), "≤ bare countdown",
         lambda gv, bv: gv <= bv),
        ("Time-up dialog vs map + 60 s (ms)", abs(g[1]), abs(b[1]), "≤ 10 ms", lambda gv, bv: gv <= 10),
        ("Countdown repaint vs first + (k−1) s, max deviation (ms)", worst(g[2]), worst(b[2]), "≤ 5 ms",
         lambda gv, bv: gv <= 5),
        ("Countdown repaint vs first + (k−1) s, median deviation (ms)", typical(g[2]), typical(b[2]), "", None),
        ("Time-up dialog vs first repaint + 59 s (ms)", abs(g[3]), abs(b[3]), "≤ 10 ms",
         lambda gv, bv: gv <= 10),
    ]
    return rows, notes


def cpu(measure):
    # One long window per program let the machine's other load fall on one
    # side only; alternating shorter windows meet it alike, as the clicks do.
    seconds = CPU_SECONDS // CPU_BLOCKS
    log(f"CPU untouched: {CPU_BLOCKS} windows of {seconds} s on each program, alternating")
    programs = [(GAME_TITLE, measure.game), (COUNTDOWN_TITLE, measure.baseline["baseline_countdown"]),
                (WINDOW_TITLE, measure.baseline["baseline_window"])]
    totals = {title: {"cpu_ms": [], "cpu_stat_ms": []} for title, _ in programs}
    for _ in range(CPU_BLOCKS):
        for title, program in programs:
            values = measure("idle", title, program, "--settle-ms", str(CPU_SETTLE_MS), "--seconds", str(seconds))
            for name in totals[title]:
                totals[title][name] += values[name]
    game, base, window = (sum(totals[t]["cpu_ms"]) for t, _ in programs)
    ticks = [sum(totals[t]["cpu_stat_ms"]) for t, _ in programs]
    windows = {t: ", ".join(f"{v:.1f}" for v in totals[t]["cpu_ms"]) for t, _ in programs}
    return [
        (f"CPU over {CPU_SECONDS} s untouched (ms), vs bare window", game, window, "≤ 30 ms",
         lambda gv, bv: gv <= 30),
        (f"CPU over {CPU_SECONDS} s untouched (ms), vs bare countdown", game, base, "≤ bare countdown",
         lambda gv, bv: gv <= bv),
    ], [f"CPU per {seconds} s window: game {windows[GAME_TITLE]}; bare countdown {windows[COUNTDOWN_TITLE]}; "
        f"bare window {windows[WINDOW_TITLE]} ms",
        f"CPU from /proc/<pid>/stat utime+stime (10 ms ticks): game {ticks[0]:.0f}, "
        f"bare countdown {ticks[1]:.0f}, bare window {ticks[2]:.0f} ms"]


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    qt = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libqt6widgets6"],
                        capture_output=True, text=True).stdout or "unknown"
    with open("/proc/loadavg") as load:
        loadavg = " ".join(load.read().split()[:3])
    return (f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC; {os.cpu_count()} CPUs, {model}; "
            f"Linux {platform.release()}; Qt {qt}; load average {loadavg}")


def table(rows):
    lines = ["| Figure | Game | Baseline | Ratio | Goal | Met |", "|---|--:|--:|--:|---|---|"]
    for name, g, b, goal, met in rows:
        ratio = f"{g / b:.2f}" if b > 0 else "—"
        verdict = "" if met is None else ("yes" if met(g, b) else "**no**")
        lines.append(f"| {name} | {g:.2f} | {b:.2f} | {ratio} | {goal} | {verdict} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--only", action="append", choices=["click", "startup", "startup-bus", "countdown", "cpu"],
                        help="run only this figure (repeatable)")
    parser.add_argument("--hits", type=int, default=120)
    parser.add_argument("--runs", type=int, default=16)
    parser.add_argument("--keep", metavar="DIR", help="keep every raw measurement in this folder")
    args = parser.parse_args()
    figures = args.only or ["click", "startup", "startup-bus", "countdown", "cpu"]

    rows, notes = [], []
    started = machine()
    with tempfile.TemporaryDirectory(prefix="bench-runtime-") as runtime_dir:
        os.chmod(runtime_dir, 0o700)
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
        measure = Measure(args.build_dir, os.environ["DISPLAY"], runtime_dir, args.keep)
        for figure in figures:
            if figure == "click":
                new_rows, new_notes = click(measure, args.hits)
            elif figure == "startup":
                new_rows, new_notes = startup(measure, args.runs)
            elif figure == "startup-bus":
                new_rows, new_notes = startup_on_buses(measure, args.runs)
            elif figure == "countdown":
                new_rows, new_notes = countdown(measure)
            else:
                new_rows, new_notes = cpu(measure)
            rows += new_rows
            notes += new_notes

    with open("/proc/loadavg") as load:
        notes.append("load average at the end " + " ".join(load.read().split()[:3]))
    print(f"Started {started}\n")
    print(table(rows))
    print()
    for note in notes:
        print(f"- {note}")


if __name__ == "__main__":
    try:
        main()
    except (RuntimeError, subprocess.TimeoutExpired) as error:
        sys.exit(f"bench: {error}")
