# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Soak test: thousands of seeded random X input events against the real
program, while a model of the game predicts the hit count from those events.
The hit display on the accessibility bus must agree with the model at every
checkpoint and at the end, the program must stay alive and answering, and its
resident memory must not grow.

usage: python3 -m tests.soak PROGRAM [--events N] [--seed S] [--checkpoint N] [--warm-up N]
(from the source folder; that runs this module in a desktop of its own)
"""

import argparse
import collections
import dataclasses
import os
import random
import signal
import sys
import time

from ..harness.accessibility import Atspi, GLib, Timeout, find_program, poll, role_name
from ..harness.keys import plain
from ..harness.session import MAIN_TITLE, Session

# Terminated like interrupted, so the session's exit handler still cleans up.
signal.signal(signal.SIGTERM, signal.default_int_handler)

LEFT, MIDDLE, RIGHT = 1, 2, 3
BUTTON_NAME = {LEFT: "left", MIDDLE: "middle", RIGHT: "right"}
SETTINGS, RULES, ABOUT, TIME_UP = "Beállítások", "Játékszabályok", "Névjegy", "Lejárt az idő!"
HITS_BOX, TIME_BOX = "Találatok", "Hátralevő idő"
SCREEN = (1024, 768)  # the X screen of the soak's desktop

# Points closer than this to the target's or the window's edge are never used,
# so an off-by-one between the bus and the X server cannot flip a prediction.
MARGIN = 3
# Game times the settings dialog gets: long enough that the countdown, reset
# often, never ends during a run; a forced F2 backs that up.
GAME_TIMES = (300, 600)
LOW_TIME = 120
MAX_BATCH = 40  # xdotool commands sent in one call
RSS_LIMIT_KB = 1024
LOG_LENGTH = 30


class SoakFailure(AssertionError):
    pass


@dataclasses.dataclass(frozen=True)
class Rect:
    x: int
    y: int
    w: int
    h: int

    def contains(self, px, py, inset=0):
        return self.x + inset <= px < self.x + self.w - inset and self.y + inset <= py < self.y + self.h - inset

    def __str__(self):
        return f"{self.x},{self.y} {self.w}x{self.h}"


def extents(acc):
    e = acc.get_extents(Atspi.CoordType.SCREEN)
    return Rect(e.x, e.y, e.width, e.height)


class Model:
    """What the program should be doing, from the events alone, plus the target's
    place and caption as last read from the accessibility bus."""

    def __init__(self, window, menu, client, board, target, caption):
        self.window, self.menu, self.client, self.board = window, menu, client, board
        self.target = target
        self.caption = caption
        self.word = caption  # the word a resume shows again
        self.hits = 0
        self.paused = False
        self.one_button = False
        self.pointer = None
        self.down = set()  # buttons physically down
        self.seen = set()  # buttons whose press the program got: Qt drops a release it saw no press for
        self.grab = False  # the X server's implicit grab for the program's window
        self.holder = None  # what a left press captured: "target", "other" or None

    def region(self, point=None):
        """"target", "board", "side", "outside", or "menu"/"edge" where no button event goes."""
        if point is None:
            point = self.pointer
        if point is None:
            return "edge"
        x, y = point
        t = self.target
        if Rect(t.x - MARGIN, t.y - MARGIN, t.w + 2 * MARGIN, t.h + 2 * MARGIN).contains(x, y):
            return "target" if t.contains(x, y, MARGIN) else "edge"
        if not Rect(self.window.x - MARGIN, self.window.y - MARGIN, self.window.w + 2 * MARGIN,
                    self.window.h + 2 * MARGIN).contains(x, y):
            return "outside"
        if not self.window.contains(x, y, MARGIN):
            return "edge"
        if self.menu.contains(x, y) or not self.client.contains(x, y, MARGIN):
            return "menu"
        return "board" if self.board.contains(x, y) else "side"

    @staticmethod
    def widget(region):
        # What the program finds under the pointer: the target, another control, or nothing.
        return {"target": "target", "outside": None}.get(region, "other")

    def press(self, button):
        region = self.region()
        self.down.add(button)
        if not self.grab and region == "outside":
            return  # nobody on this display takes the press
        self.grab = True
        self.seen.add(button)
        if button == LEFT and self.holder is None:
            self.holder = self.widget(region)

    def release(self, button):
        """Returns True when the release scores."""
        region = self.region()
        self.down.discard(button)
        delivered = button in self.seen
        self.seen.discard(button)
        if not self.down:
            self.grab = False
        if not delivered:
            return False
        destination = self.holder or self.widget(region)
        if button == LEFT:
            self.holder = None
        if destination != "target" or self.paused:
            return False
        if self.one_button:
            return True
        return (self.caption, button) in (("Bal", LEFT), ("Jobb", RIGHT))

    def dialog_opened(self):
        # Opening a dialog ends the hold: the holder gets its left release first
        # (the game is paused by then), and later releases go by the pointer.
        self.holder = None

    def __str__(self):
        def buttons(s):
            return "+".join(BUTTON_NAME[b] for b in sorted(s)) or "-"

        return (f"hits={self.hits} paused={self.paused} mode={1 if self.one_button else 2} "
                f"caption={self.caption!r} target={self.target} pointer={self.pointer}({self.region()}) "
                f"down={buttons(self.down)} seen={buttons(self.seen)} grab={self.grab} holder={self.holder}")


class Soak:
    def __init__(self, session, rng, events, checkpoint, warm_up, out=sys.stdout):
        self.s = session
        self.rng = rng
        self.events = events
        self.checkpoint_every = checkpoint
        self.warm_up = warm_up
        self.out = out
        self.count = 0
        self.pending = []
        self.log = collections.deque(maxlen=LOG_LENGTH)
        self.next_checkpoint = checkpoint
        self.rss_warm = None
        self.rss_end = None
        self.forced_new_games = 0
        self.scored_total = 0
        self.dialogs = collections.Counter()
        self.started = time.monotonic()
        self._find_objects()

    # --- the program's objects on the bus --------------------------------

    def _find_objects(self):
        tree = self.s.tree()
        window = tree.find(role="frame", name=MAIN_TITLE)
        menu = window.find(role="menu bar")
        client = window.find(role="filler")
        target = window.find(role="push button")
        board = next(n for n in window.walk() if target in n.children)

        def live(acc, role, name=None):
            # The live object, whose reads go to the program each time.
            if role_name(acc) == role and (name is None or acc.get_name() == name):
                return acc
            for i in range(acc.get_child_count()):
                found = live(acc.get_child_at_index(i), role, name)
                if found:
                    return found
            return None

        app = find_program()
        if app is None:
            raise LookupError("pirolda is not on the accessibility bus")
        self.target_acc = live(app, "push button")
        self.hits_acc = live(app, "panel", HITS_BOX).get_child_at_index(0)
        self.time_acc = live(app, "panel", TIME_BOX).get_child_at_index(0)
        rect = lambda n: Rect(n.x, n.y, n.width, n.height)  # noqa: E731
        self.m = Model(rect(window), rect(menu), rect(client), rect(board), rect(target), target.name)

    def read_target(self):
        return extents(self.target_acc), self.target_acc.get_name() or ""

    def read_hits(self):
        return self.hits_acc.get_name()

    # --- events ----------------------------------------------------------

    def note(self, what):
        self.count += 1
        self.log.append(f"#{self.count} {what}  -> {self.m}")

    def queue(self, what, *args):
        self.pending += args
        self.note(what)
        if len(self.pending) >= MAX_BATCH:
            self.flush()

    def flush(self):
        if self.pending:
            args, self.pending = self.pending, []
            self.s.x("xdotool", *args)

    def send_key(self, key, what=None):
        """A key sent at once, as dialogs want it."""
        self.flush()
        self.s.x("xdotool", "key", plain(key))
        self.note(what or f"key {key}")

    def fail(self, message):
        raise SoakFailure(message)

    def expect(self, condition, what, timeout=5.0, interval=0.005):
        # Reads of one object are cheap; whole-tree reads ask for a longer interval.
        try:
            return poll(condition, timeout, interval=interval, what=what)
        except Timeout as error:
            self.fail(str(error))

    def expect_hits(self, why):
        self.flush()
        wanted = str(self.m.hits)
        self.expect(lambda: self.read_hits() == wanted,
                    f"the hit display to show {wanted} ({why}); it shows {self.read_hits()!r}")

    def expect_caption(self, why):
        self.flush()
        self.expect(lambda: self.read_target()[1] == self.m.caption,
                    f"the target to read {self.m.caption!r} ({why}); it reads {self.read_target()[1]!r}")

    def reread_target(self):
        """After a hit or a dialog: where the target went and what it says now."""
        place, caption = self.read_target()
        self.m.target, self.m.caption = place, caption
        if not self.m.board.contains(place.x, place.y) or not self.m.board.contains(
                place.x + place.w - 1, place.y + place.h - 1):
            self.fail(f"the target left the board: {place}")
        if self.m.one_button:
            if caption != "":
                self.fail(f"one-button mode, but the target reads {caption!r}")
        elif caption not in ("Bal", "Jobb"):
            self.fail(f"two-button mode, but the target reads {caption!r}")
        else:
            self.m.word = caption

    def check_target(self):
        # Nothing the model did not predict may have moved or renamed the target.
        place, caption = self.read_target()
        if (place, caption) != (self.m.target, self.m.caption):
            self.fail(f"the target changed unpredicted: it is {caption!r} at {place}")

    # pointer

    def random_point(self, region):
        rng, m = self.rng, self.m
        for _ in range(1000):
            if region == "target":
                t = m.target
                p = (rng.randrange(t.x + MARGIN, t.x + t.w - MARGIN), rng.randrange(t.y + MARGIN, t.y + t.h - MARGIN))
            elif region == "board":
                b = m.board
                p = (rng.randrange(b.x + MARGIN, b.x + b.w - MARGIN), rng.randrange(b.y + MARGIN, b.y + b.h - MARGIN))
            elif region == "side":
                c, b = m.client, m.board
                p = (rng.randrange(b.x + b.w + MARGIN, c.x + c.w - MARGIN),
                     rng.randrange(c.y + MARGIN, c.y + c.h - MARGIN))
            elif region == "near" and m.pointer:
                # Within Qt's double-click distance, so a second press counts as a double click.
                p = (m.pointer[0] + rng.randint(-4, 4), m.pointer[1] + rng.randint(-4, 4))
            else:
                p = (rng.randrange(SCREEN[0]), rng.randrange(SCREEN[1]))
            want = m.region() if region == "near" else region
            on_screen = 0 <= p[0] < SCREEN[0] and 0 <= p[1] < SCREEN[1]
            if on_screen and m.region(p) == want and want not in ("edge", "menu"):
                return p
        self.fail(f"no point found for {region}")

    def move(self, region):
        x, y = self.random_point(region)
        self.m.pointer = (x, y)
        self.queue(f"move to {x},{y} ({self.m.region()})", "mousemove", str(x), str(y))

    def press(self, button):
        self.check_target()
        self.m.press(button)
        self.queue(f"press {BUTTON_NAME[button]}", "mousedown", str(button))

    def release(self, button):
        self.check_target()
        scores = self.m.release(button)
        self.queue(f"release {BUTTON_NAME[button]}{' - scores' if scores else ''}", "mouseup", str(button))
        if scores:
            self.scored(f"the {BUTTON_NAME[button]} release after #{self.count - 1}")

    def scored(self, why):
        self.m.hits += 1
        self.scored_total += 1
        self.expect_hits(why)
        self.reread_target()

    # keys on the main window

    def toggle_pause(self):
        m = self.m
        m.paused = not m.paused
        m.caption = "Pause" if m.paused else "" if m.one_button else m.word
        self.queue("key F3", "key", plain("F3"))
        self.expect_caption("F3")

    def new_game(self, forced=False):
        self.m.hits = 0
        self.queue("key F2" + (" (forced: the countdown ran low)" if forced else ""), "key", plain("F2"))
        self.expect_hits("F2")

    # dialogs: keys one at a time, each waited for

    def wait_dialog(self, title):
        return self.expect(lambda: self.s.window(title), f"the window {title!r}", interval=0.02)

    def close_dialog(self, title):
        self.send_key("Return")
        self.expect(lambda: self.s.window(title) is None, f"the window {title!r} to close", interval=0.02)
        self.s.focus_main()
        # The rules and About give back the pause they found; the settings
        # start the game again, unpaused.
        if title == SETTINGS:
            self.m.paused = False
        self.dialogs[title] += 1

    def ignored_keys_in(self, title):
        # The main window's keys, and Escape, do nothing while a dialog is open:
        # an F2 or F3 that acted shows after the dialog, an Escape only now.
        keys = [self.rng.choice(("Escape", "F2", "F3", "F5", "F1")) for _ in range(self.rng.choice((0, 0, 1, 2)))]
        for key in keys:
            self.send_key(key, f"key {key} in {title!r}")
        deadline = time.monotonic() + (0.3 if "Escape" in keys else 0)
        while True:
            if self.s.window(title) is None:
                self.fail(f"{title!r} closed by one of {keys}, which should do nothing")
            if time.monotonic() > deadline:
                break
            time.sleep(0.05)

    def rules(self):
        self.flush()
        self.m.dialog_opened()
        self.send_key("F1")
        self.wait_dialog(RULES)
        self.ignored_keys_in(RULES)
        self.close_dialog(RULES)
        self.expect_hits("after the rules")
        self.check_target()

    def about(self):
        # By the menu, with no button held: a held one would hand the menu an odd press.
        m = self.m
        self.flush()
        bar = self.s.tree().find(role="frame", name=MAIN_TITLE).find(role="menu bar")
        x, y = bar.find(role="menu item", name="Súgó").center
        m.pointer = (x, y)
        self.s.x("xdotool", "mousemove", str(x), str(y), "click", "1")
        self.note(f"click left on Súgó at {x},{y}")
        self.note("(the click's release)")
        item = self.expect(lambda: self.s.tree().find(role="frame", name=MAIN_TITLE).find(
            role="menu item", name=ABOUT, showing=True), "the Súgó menu to open", interval=0.02)
        x, y = item.center
        m.pointer = (x, y)
        self.s.x("xdotool", "mousemove", str(x), str(y), "click", "1")
        self.note(f"click left on {ABOUT} at {x},{y}")
        self.note("(the click's release)")
        self.wait_dialog(ABOUT)
        self.ignored_keys_in(ABOUT)
        self.close_dialog(ABOUT)
        self.expect_hits("after About")
        self.check_target()
        self.move(self.rng.choice(("board", "target", "side", "outside")))

    def focus_in(self, title):
        d = self.s.window(title)
        if d is None:
            self.fail(f"{title!r} closed unasked")
        # The innermost: a spin button is focused along with its text field.
        focused = [n for n in d.walk() if n.focused]
        return focused[-1] if focused else None

    def tab_to(self, title, wanted, what):
        for _ in range(4):
            now = self.focus_in(title)
            if now is not None and wanted(now):
                return
            before = (now.role, now.name) if now else None
            self.send_key("Tab", f"key Tab in {title!r}")
            self.expect(lambda: (f := self.focus_in(title)) is not None and (f.role, f.name) != before,
                        f"Tab to move the focus in {title!r}", interval=0.02)
        self.fail(f"Tab never reached {what} in {title!r}")

    def settings(self, game_time=None, switch_mode=None):
        rng, m = self.rng, self.m
        if game_time is None:
            game_time = rng.randint(*GAME_TIMES)
        if switch_mode is None:
            switch_mode = rng.random() < 0.25
        self.flush()
        m.dialog_opened()
        self.send_key("F5")
        self.wait_dialog(SETTINGS)
        self.expect(lambda: self.focus_in(SETTINGS) is not None, f"the focus in {SETTINGS!r}", interval=0.02)
        if rng.random() < 0.3:
            # Escape must leave it open: the Tab after it still finds the dialog.
            self.send_key("Escape", f"key Escape in {SETTINGS!r}")
        if switch_mode:
            self.tab_to(SETTINGS, lambda n: n.role == "radio button", "a radio button")
            new = "2" if m.one_button else "1"
            self.send_key("Right" if new == "2" else "Left", f"key to radio button {new}")
            self.expect(lambda: (f := self.focus_in(SETTINGS)) and f.role == "radio button" and f.name == new,
                        f"the focus on radio button {new}", interval=0.02)
            m.one_button = not m.one_button
        self.tab_to(SETTINGS, lambda n: n.role == "spin button", "the game-time field")
        self.send_key("ctrl+a", f"key ctrl+a in {SETTINGS!r}")
        for digit in str(game_time):
            self.send_key(digit, f"key {digit} in {SETTINGS!r}")
        self.expect(lambda: (f := self.focus_in(SETTINGS)) and f.text == str(game_time),
                    f"the game-time field to read {game_time}", interval=0.02)
        self.tab_to(SETTINGS, lambda n: n.role == "push button" and n.name == "OK", "OK")
        self.close_dialog(SETTINGS)
        m.hits = 0
        self.expect_hits("the settings closed")
        self.reread_target()
        shown = self.read_time()
        if not game_time - 2 <= shown <= game_time:  # a tick or two may have passed
            self.fail(f"the time display shows {shown} after setting {game_time}")

    def read_time(self):
        try:
            return int(self.time_acc.get_name())
        except ValueError:
            self.fail(f"the time display shows {self.time_acc.get_name()!r}")

    # checks

    def sync(self):
        """Two F3s: the second always changes the caption, and the program has
        handled every earlier event once it shows."""
        for _ in range(2):
            self.toggle_pause()
        self.check_target()
        if self.s.process.poll() is not None:
            self.fail(f"the program ended with status {self.s.process.returncode}")
        if self.s.window(TIME_UP) is not None:
            self.fail("the countdown ended")
        hits = self.read_hits()
        if hits != str(self.m.hits):
            self.fail(f"the hit display shows {hits}, the model counted {self.m.hits}")

    def rss(self):
        with open(f"/proc/{self.s.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        self.fail("no VmRSS")

    def checkpoint(self):
        self.flush()
        self.sync()
        if self.rss_warm is None and self.count >= self.warm_up:
            self.open_every_dialog()
            self.rss_warm = self.rss()
            self.say(f"warm-up done: VmRSS {self.rss_warm} kB")
        self.say(f"{self.count} events, {self.m.hits} hits, {time.monotonic() - self.started:.0f} s: agree")
        if self.read_time() < LOW_TIME and not self.s.window(TIME_UP):
            self.forced_new_games += 1
            self.new_game(forced=True)

    def open_every_dialog(self):
        # What a dialog allocates the first time it opens is no growth.
        if RULES not in self.dialogs:
            self.rules()
        if SETTINGS not in self.dialogs:
            self.settings()
        if ABOUT not in self.dialogs:
            self.release_all()
            self.about()
        self.flush()
        self.sync()

    def release_all(self):
        for button in sorted(self.m.down):
            if self.m.region() in ("edge", "menu"):
                self.move("board")
            self.release(button)

    def say(self, text):
        print(text, file=self.out, flush=True)

    # the run

    def step(self):
        rng, m = self.rng, self.m
        if m.region() in ("edge", "menu"):
            return self.move(rng.choice(("target", "board", "side", "outside")))
        kinds = [("move", 30), ("near", 6), ("press", 24), ("release", 24), ("Return", 2), ("Escape", 2),
                 ("F3", 3), ("F2", 0.6), ("F1", 0.6), ("F5", 0.4), ("about", 0.2 if not m.down else 0)]
        kind = rng.choices([k for k, _ in kinds], [w for _, w in kinds])[0]
        if kind == "press" and len(m.down) == 3:
            kind = "release"
        if kind == "release" and not m.down:
            kind = "press"
        if kind == "move":
            self.move(rng.choices(("target", "board", "side", "outside"), (4, 4, 1, 2))[0])
        elif kind == "near":
            self.move("near")
        elif kind == "press":
            self.press(rng.choice(sorted({LEFT, MIDDLE, RIGHT} - m.down)))
        elif kind == "release":
            self.release(rng.choice(sorted(m.down)))
        elif kind in ("Return", "Escape"):
            self.queue(f"key {kind}", "key", kind)
        elif kind == "F3":
            self.toggle_pause()
        elif kind == "F2":
            self.new_game()
        elif kind == "F1":
            self.rules()
        elif kind == "F5":
            self.settings()
        else:
            self.about()

    def run(self):
        self.say(f"soak: {self.events} events, target at {self.m.target} reading {self.m.caption!r}")
        # The first game lasts 60 s: set a long one first.
        self.settings(game_time=GAME_TIMES[1], switch_mode=False)
        while self.count < self.events:
            self.step()
            if self.count >= self.next_checkpoint:
                self.next_checkpoint += self.checkpoint_every
                self.checkpoint()
        self.release_all()
        self.checkpoint()
        self.rss_end = self.rss()
        if self.rss_warm is None:
            self.rss_warm = self.rss_end
        return self.rss_end - self.rss_warm


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--events", type=int, default=10_000)
    parser.add_argument("--seed", type=int, default=None, help="random when not given; printed either way")
    parser.add_argument("--checkpoint", type=int, default=500, help="events between checks")
    parser.add_argument("--warm-up", type=int, default=1000, help="events before the first memory reading")
    args = parser.parse_args(argv[1:])
    seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(4), "big")
    print(f"seed {seed} (--seed {seed} repeats the events, not the program's own target places)", flush=True)

    session = Session(args.program)
    soak = None
    started = time.monotonic()
    try:
        session.start()
        soak = Soak(session, random.Random(seed), args.events, args.checkpoint, args.warm_up)
        growth = soak.run()
        took = time.monotonic() - started
        print(f"{soak.count} events in {took:.0f} s, seed {seed}: {soak.scored_total} hits scored in all, "
              f"{soak.m.hits} on the display at the end, as the model counted")
        print(f"VmRSS {soak.rss_warm} kB after warm-up, {soak.rss_end} kB at the end ({growth:+d} kB)")
        print(f"dialogs {dict(soak.dialogs)}, forced new games {soak.forced_new_games}")
        if growth >= RSS_LIMIT_KB:
            print(f"FAILED: resident memory grew by {growth} kB (limit {RSS_LIMIT_KB} kB)")
            return 1
        return 0
    except (SoakFailure, Timeout, LookupError, GLib.Error, RuntimeError) as error:
        print(f"\nFAILED after {soak.count if soak else 0} events, seed {seed}: {error}")
        if soak:
            print(f"--- last {len(soak.log)} events, each with the model after it ---")
            print("\n".join(soak.log))
            print(f"--- model ---\n{soak.m}")
        session.stop()
        print(session.report())
        return 1
    finally:
        session.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
