# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end cases: the real program on its own X server, driven only by X
input and read back from the X server and the accessibility bus.

Each case needs a process and a desktop of its own: from the source folder,
python3 -m tests.e2e build/debug/pirolda [NAME_PART ...]
"""

import os
import signal
import subprocess
import sys
import time
import unittest

from ..harness.accessibility import Timeout, poll
from ..harness.desktop import Desktop
from ..harness.session import MAIN_TITLE, Session
from ..harness.cases import timed

# Terminated like interrupted: unittest lets KeyboardInterrupt through, and the
# session's exit handler still cleans up.
signal.signal(signal.SIGTERM, signal.default_int_handler)

PROGRAM = os.environ.get("PIROLDA_PROGRAM")

LEFT, MIDDLE, RIGHT = 1, 2, 3
BUTTON_FOR = {"Bal": LEFT, "Jobb": RIGHT}
GAME_TIME = 60
TIME_BOX, HITS_BOX = "Hátralevő idő", "Találatok"
SETTINGS, RULES, ABOUT, TIME_UP = "Beállítások", "Játékszabályok", "Névjegy", "Lejárt az idő!"
MENUS = {
    "Fájl": ["Új játék", "Szünet", "Kilépés"],
    "Beállítások": ["Játékmenet"],
    "Súgó": ["Játékszabályok", "Névjegy"],
}
# Longer than one tick, so a running countdown is bound to show a change.
WATCH_SECONDS = 1.5
# Where the time-up dialog first opens, and its Kilépés button inside it.
TIME_UP_PLACE = (181, 151)
EXIT_BUTTON = (152, 160, 75, 25)
# A player clicking as fast as a child can.
CLICK_EVERY = 0.05


class Main:
    """One snapshot of the parts of the main window the cases look at."""

    def __init__(self, tree):
        self.window = tree.find(role="frame", name=MAIN_TITLE)
        self.target = self.window.find(role="push button")
        self.board = next(n for n in self.window.walk() if any(c is self.target for c in n.children))
        self.time = self.window.find(role="panel", name=TIME_BOX).children[0].name
        self.hits = self.window.find(role="panel", name=HITS_BOX).children[0].name
        self.pause_shown = self.window.find(role="label", name="PAUSE").showing

    @property
    def place(self):
        return self.target.x, self.target.y

    def away_from_target(self):
        """A board point in the corner farthest from the target."""
        tx, ty = self.target.center
        b = self.board
        x = b.x + 20 if tx > b.x + b.width // 2 else b.x + b.width - 20
        y = b.y + 20 if ty > b.y + b.height // 2 else b.y + b.height - 20
        return x, y

    def __repr__(self):
        t = self.target
        return (f"time={self.time!r} hits={self.hits!r} target={t.name!r} at {t.x},{t.y} "
                f"pause label {'shown' if self.pause_shown else 'hidden'}")


class GameCase(unittest.TestCase):
    """The session and the helpers; the cases are in the classes below it."""

    session_class = Session
    SCREEN = (1024, 768)

    @classmethod
    def desktop(cls):
        return Desktop(screen=cls.SCREEN)

    def session_options(self):
        return {}

    def setUp(self):
        if not PROGRAM:
            raise RuntimeError("PIROLDA_PROGRAM must name the program to test")
        self.s = self.session_class(PROGRAM, **self.session_options())
        self.addCleanup(self.s.stop)
        self.started = time.monotonic()
        self.s.start()

    def run(self, result=None):
        failed_before = len(result.failures) + len(result.errors) if result else 0
        outcome = super().run(result)
        if result and len(result.failures) + len(result.errors) > failed_before and hasattr(self, "s"):
            print(f"\n=== {self.id()} saw ===\n{self.s.report()}", file=sys.stderr)
        return outcome

    # --- helpers --------------------------------------------------------

    def main(self):
        return Main(self.s.tree())

    def until(self, check, what, timeout=5.0):
        """Polls the main window until check(snapshot) holds; returns that snapshot."""
        seen = []

        def attempt():
            m = self.main()
            seen[:] = [m]
            return m if check(m) else None

        try:
            return poll(attempt, timeout, what=what)
        except Timeout as error:
            raise AssertionError(f"{error}; last seen: {seen[0] if seen else 'nothing'}") from None

    def dialog_until(self, title, check, what, timeout=5.0):
        """Polls the dialog until check(dialog) holds; returns the dialog's snapshot."""
        return poll(lambda: (d := self.s.window(title)) and check(d) and d, timeout,
                    what=f"{title!r}: {what}")

    def hit(self):
        """Scores once with the button the target names; returns the snapshot after."""
        before = self.main()
        self.s.click(*before.target.center, BUTTON_FOR[before.target.name])
        wanted = str(int(before.hits) + 1)
        return self.until(lambda m: m.hits == wanted, f"hits to become {wanted} after a hit on {before}")

    def all_input_handled(self):
        """Returns a snapshot taken once the program has handled every X event
        sent before: F3 goes through the same queue, so once the pause shows,
        everything ahead of it is done. F3 again resumes."""
        self.s.key("F3")
        paused = self.until(lambda m: m.pause_shown and m.target.name == "Pause", "the pause to show")
        self.s.key("F3")
        self.until(lambda m: not m.pause_shown and m.target.name != "Pause", "the pause to end")
        return paused

    def assert_wrong_buttons_change_nothing(self):
        """Clicks the target with the other side's button, then the middle one:
        neither scores, moves the target or changes its word."""
        other = {LEFT: RIGHT, RIGHT: LEFT}
        for case in ("the other side's button", "the middle button"):
            with self.subTest(case):
                before = self.main()
                named = BUTTON_FOR[before.target.name]
                self.s.click(*before.target.center, MIDDLE if "middle" in case else other[named])
                after = self.all_input_handled()
                self.assertEqual((after.hits, after.place), (before.hits, before.place), after)
                self.assertEqual(self.main().target.name, before.target.name)

    def assert_left_press_on_target_scores_where_released(self, places=("the board", "outside the window")):
        """A left press on the target scores wherever it is released: the
        target holds the mouse."""
        for release_on in places:
            with self.subTest(release_on):
                before = self.target_saying("Bal")
                self.s.press(*before.target.center, LEFT)
                off_target = before.away_from_target() if release_on == "the board" else (900, 700)
                self.s.release(*off_target, LEFT)
                after = self.until(lambda m: m.hits == "1", f"a release on {release_on} to score")
                self.assertNotEqual(after.place, before.place)

    def assert_left_press_on_board_released_on_target_does_not_score(self):
        """The board holds the mouse: the target's release is not its own."""
        before = self.target_saying("Bal")
        self.s.press(*before.away_from_target(), LEFT)
        self.s.release(*before.target.center, LEFT)
        after = self.all_input_handled()
        self.assertEqual((after.hits, after.place), ("0", before.place),
                         f"a press on the board released on the target scored: {after}")
        # A plain click on it still scores: the board let go of the mouse.
        self.hit()

    def target_saying(self, word):
        """Hits until the target reads word, then starts a new game so hits are 0."""
        for _ in range(30):
            m = self.main()
            if m.target.name == word:
                break
            self.hit()
        else:
            self.fail(f"the target never read {word!r}: {m}")
        if m.hits != "0":
            self.s.key("F2")
            m = self.until(lambda m: m.hits == "0", "F2 to zero the hits")
        return m

    def set_game_time(self, seconds):
        """The settings dialog by keyboard only: F5, Tab to the field, retype, Tab to OK, Enter."""
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="2").focused,
                          "focus on the selected radio button")
        self.s.key("Tab")
        d = self.dialog_until(SETTINGS, lambda d: d.find(role="spin button").focused, "focus on the game-time field")
        self.assertEqual(d.find(role="spin button").text, str(GAME_TIME))
        self.s.key("ctrl+a")
        self.s.type(str(seconds))
        # Enter in the field beeps and leaves the dialog open, so the Tab after it finds OK.
        self.s.key("Return", "Tab")
        d = self.dialog_until(SETTINGS, lambda d: d.find(role="push button", name="OK").focused,
                              "Enter in the field to keep the dialog open and Tab to reach OK")
        self.assertEqual(d.find(role="spin button").text, str(seconds))
        self.s.key("Return")
        self.s.wait_no_window(SETTINGS)

    def click_until_exit(self, x, y, timeout=5.0):
        """Clicks there until the program ends, and returns its status: a
        window that has just opened ignores clicks for a moment."""
        deadline = time.monotonic() + timeout
        while True:
            self.s.click(x, y)
            try:
                return self.s.process.wait(0.2)
            except subprocess.TimeoutExpired:
                if time.monotonic() > deadline:
                    raise AssertionError(f"still running after {timeout} s of clicks at {x},{y}") from None

    def assert_frozen_while_open(self, title):
        before = self.main().time
        time.sleep(WATCH_SECONDS)
        self.assertIsNotNone(self.s.window(title), f"{title!r} closed by itself")
        self.assertEqual(self.main().time, before, f"the countdown ran while {title!r} was open")
        return int(before)


class GameTest(GameCase):
    def test_start_up(self):
        self.assertEqual(self.s.x("xdotool", "getwindowname", self.s.main_window_id).strip(), MAIN_TITLE)
        x, y, width, height = self.s.x_geometry(self.s.main_window_id)
        self.assertEqual((x, y, width), (144, 102, 521))

        m = self.main()
        elapsed = time.monotonic() - self.started
        win = m.window
        self.assertEqual((win.x, win.y, win.width, win.height), (x, y, width, height))
        menu_bar = win.find(role="menu bar")
        self.assertEqual((menu_bar.x, menu_bar.y, menu_bar.width), (144, 102, 521))
        client = win.find(role="filler")
        self.assertEqual((client.x, client.y, client.width, client.height),
                         (144, 102 + menu_bar.height, 521, 400), "client area right below the menu bar")
        self.assertEqual(height, menu_bar.height + 400)
        b = m.board
        self.assertEqual((b.x, b.y, b.width, b.height), (client.x, client.y, 400, 400))

        t = m.target
        self.assertIn(t.name, BUTTON_FOR)
        self.assertEqual((t.width, t.height), (40, 30))
        self.assertTrue(b.contains(t.x, t.y) and b.contains(t.x + t.width - 1, t.y + t.height - 1), m)
        self.assertIn(int(m.time), range(GAME_TIME - int(elapsed) - 1, GAME_TIME + 1))
        self.assertEqual(m.hits, "0")
        self.assertFalse(m.pause_shown)

        bar = {item.name: item for item in menu_bar.children if item.role == "menu item"}
        self.assertEqual(list(bar), list(MENUS))
        for menu, items in MENUS.items():
            with self.subTest(menu=menu):
                popup = bar[menu].find(role="popup menu")
                self.assertEqual([c.name for c in popup.children if c.role == "menu item"], items)

    def test_hit_with_the_named_button(self):
        scored = set()
        for _ in range(30):
            before = self.main()
            after = self.hit()
            scored.add(before.target.name)
            self.assertNotEqual(after.place, before.place, "the target stays put after a hit")
            self.assertIn(after.target.name, BUTTON_FOR)
            t = after.target
            self.assertTrue(after.board.contains(t.x, t.y)
                            and after.board.contains(t.x + t.width - 1, t.y + t.height - 1),
                            f"the target left the board: {after}")
            if scored == set(BUTTON_FOR):
                break
        self.assertEqual(scored, set(BUTTON_FOR), "both words should turn up within 30 hits")

    def test_wrong_and_middle_button_change_nothing(self):
        self.assert_wrong_buttons_change_nothing()
        # The same target still scores with its own button.
        self.hit()

    def test_left_press_on_target_released_elsewhere_scores(self):
        self.assert_left_press_on_target_scores_where_released()

    def test_left_press_on_board_released_on_target_does_not_score(self):
        self.assert_left_press_on_board_released_on_target_does_not_score()

    def test_pause_and_resume(self):
        before = self.main()
        self.s.key("F3")
        paused = self.until(lambda m: m.pause_shown and m.target.name == "Pause", "F3 to pause")
        for button in (LEFT, RIGHT):
            self.s.click(*paused.target.center, button)
        frozen = paused.time
        time.sleep(WATCH_SECONDS)
        still = self.main()
        self.assertEqual(still.time, frozen, "the countdown ran while paused")
        self.assertTrue(still.pause_shown)

        self.s.key("F3")
        resumed = self.until(lambda m: not m.pause_shown, "F3 to resume")
        # The clicks were handled before the resume: neither scored.
        self.assertEqual((resumed.hits, resumed.place), ("0", before.place), resumed)
        self.assertEqual(resumed.target.name, before.target.name)
        self.until(lambda m: int(m.time) < int(frozen), "the countdown to run again")

    def test_new_game_by_f2(self):
        self.hit()
        self.until(lambda m: int(m.time) <= GAME_TIME - 2, "two ticks")
        self.s.key("F2")
        m = self.until(lambda m: m.hits == "0", "F2 to zero the hits")
        self.assertIn(m.time, (str(GAME_TIME), str(GAME_TIME - 1)), "the time back at the game time")
        # The count starts again from zero, not only the display.
        self.assertEqual(self.hit().hits, "1")

    def test_settings_closed_by_enter_on_radio_button_resets_hits(self):
        self.hit()
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="2").focused,
                          "focus on the selected radio button")
        self.s.key("Return")
        self.s.wait_no_window(SETTINGS)
        m = self.until(lambda m: m.hits == "0", "the hits reset")
        self.assertIn(m.target.name, BUTTON_FOR, "still two-button mode")

    @timed
    def test_short_game_ends_in_time_up_dialog(self):
        seconds = 3
        self.set_game_time(seconds)
        start = self.until(lambda m: m.hits == "0" and 0 < int(m.time) <= seconds, f"the time at {seconds}")
        self.assertIn(start.target.name, BUTTON_FOR)
        self.hit()
        self.assertEqual(self.hit().hits, "2")

        d = self.s.wait_window(TIME_UP, seconds + 3)
        labels = [n.name for n in d.find_all(role="label")]
        # 2 hits in 3 seconds: 0.666... rounds to 0.7.
        for shown in ("3 sec", "2 db", "0.7"):
            self.assertIn(shown, labels, d.dump())
        self.dialog_until(TIME_UP, lambda d: d.find(role="push button", name="Új játék").focused,
                          "focus on Új játék")

        self.s.key("Return")
        self.s.wait_no_window(TIME_UP)
        again = self.until(lambda m: m.hits == "0", "a new game")
        self.assertIn(int(again.time), range(1, seconds + 1), again)
        self.until(lambda m: int(m.time) < int(again.time), "the new game's countdown")

    @timed
    def test_keys_held_as_time_runs_out_keep_the_time_up_dialog(self):
        seconds = 3
        self.set_game_time(seconds)
        for key in ("Return", "KP_Enter", "space"):
            with self.subTest(key):
                self.until(lambda m: m.hits == "0" and 0 < int(m.time) <= seconds, f"a game of {seconds} s")
                # Down before time runs out, so the X server repeats it as the dialog opens.
                self.s.x("xdotool", "keydown", key)
                try:
                    self.s.wait_window(TIME_UP, seconds + 3)
                    time.sleep(WATCH_SECONDS)
                finally:
                    self.s.x("xdotool", "keyup", key)
                # Tab moves the focus only once every key event before it is handled.
                self.s.key("Tab")
                d = self.dialog_until(TIME_UP, lambda d: d.find(role="push button", name="Kilépés").focused,
                                      f"{key} held across the opening to leave the dialog, and Tab to act")
                self.assertIn(f"{seconds} sec", [n.name for n in d.find_all(role="label")], d.dump())
                self.assertEqual(self.main().time, "0", "a new game began")
                # A key pressed while the dialog shows acts at once.
                self.s.key("shift+Tab", "Return")
                self.s.wait_no_window(TIME_UP)

    @timed
    def test_rules_and_about_hold_the_countdown(self):
        self.until(lambda m: int(m.time) < GAME_TIME, "the first tick")

        def by_menu():
            bar = self.main().window.find(role="menu bar")
            self.s.click(*bar.find(role="menu item", name="Súgó").center)
            item = poll(lambda: self.main().window.find(role="menu item", name=ABOUT, showing=True),
                        what="the Súgó menu to open")
            self.s.click(*item.center)

        for title, open_it in ((RULES, lambda: self.s.key("F1")), (ABOUT, by_menu)):
            with self.subTest(title):
                open_it()
                self.dialog_until(title, lambda d: d.find(role="push button", name="OK").focused,
                                  "focus on OK")
                held = self.assert_frozen_while_open(title)
                self.s.key("Return")
                self.s.wait_no_window(title)
                self.until(lambda m: int(m.time) < held, "the countdown to run again")

    @timed
    def test_a_pause_by_f3_outlasts_rules_and_about(self):
        self.until(lambda m: int(m.time) < GAME_TIME, "the first tick")
        self.s.key("F3")
        paused = self.until(lambda m: m.pause_shown and m.target.name == "Pause", "F3 to pause")
        # The About dialog by the menu's access keys: Súgó, then Névjegy.
        for title, keys in ((RULES, ("F1",)), (ABOUT, ("alt+s", "n"))):
            with self.subTest(title):
                self.s.key(*keys)
                self.dialog_until(title, lambda d: d.find(role="push button", name="OK").focused, "focus on OK")
                self.s.key("Return")
                self.s.wait_no_window(title)
                time.sleep(WATCH_SECONDS)
                m = self.main()
                self.assertEqual(m.time, paused.time, f"the countdown ran after {title!r} while PAUSE shows: {m}")
                self.assertTrue(m.pause_shown and m.target.name == "Pause", m)
        self.s.key("F3")
        self.until(lambda m: not m.pause_shown and m.target.name in BUTTON_FOR, "F3 to resume")
        self.until(lambda m: int(m.time) < int(paused.time), "the countdown to run again")

    @timed
    def test_settings_start_the_countdown_again(self):
        # Far enough into the game that a countdown going on from there shows.
        self.until(lambda m: int(m.time) <= GAME_TIME - 5, "five ticks", timeout=8)
        self.hit()
        self.s.key("F5")
        self.dialog_until(SETTINGS, lambda d: d.find(role="radio button", name="2").focused,
                          "focus on the selected radio button")
        self.s.key("Return")
        self.s.wait_no_window(SETTINGS)
        m = self.until(lambda m: m.hits == "0", "the hits reset")
        self.assertIn(m.time, (str(GAME_TIME), str(GAME_TIME - 1)), m)
        time.sleep(WATCH_SECONDS)
        m = self.main()
        self.assertIn(int(m.time), range(GAME_TIME - 3, GAME_TIME),
                      f"after the settings the countdown should run the whole game time again: {m}")

    def test_f4_exits_with_status_0(self):
        self.s.key("F4")
        self.assertEqual(self.s.wait_exit(), 0)

    def test_exit_button_of_time_up_dialog_ends_the_program(self):
        self.set_game_time(1)
        d = self.s.wait_window(TIME_UP, 4)
        self.assertIn("0 db", [n.name for n in d.find_all(role="label")], d.dump())
        self.assertEqual(self.click_until_exit(*d.find(role="push button", name="Kilépés").center), 0)

    @timed
    def test_time_up_dialog_stays_under_clicks_that_were_aimed_at_the_board(self):
        bx, by, bw, bh = EXIT_BUTTON
        exit_at = (TIME_UP_PLACE[0] + bx + bw // 2, TIME_UP_PLACE[1] + by + bh // 2)
        self.set_game_time(1)
        # Click there every 50 ms until the dialog has been on the screen for
        # two more clicks: those land on Kilépés before anyone could see it.
        on_dialog = 0
        deadline = time.monotonic() + 5
        next_click = time.monotonic()
        while on_dialog < 2:
            status = self.s.process.poll()
            self.assertIsNone(status, f"the clicks ended the program with status {status}")
            self.assertLess(time.monotonic(), deadline, "no time-up dialog within 5 s")
            time.sleep(max(0.0, next_click - time.monotonic()))
            next_click += CLICK_EVERY
            shown = self.s.x_window_shown(TIME_UP)
            self.s.click(*exit_at)
            on_dialog += shown

        # Without a window manager, Qt hands the keyboard to the main window
        # when a click that landed there before the dialog opened is handled.
        self.s.focus_window(TIME_UP)
        # Tab goes through the same queue as the clicks: once it has moved the
        # focus from Új játék to Kilépés, every click has been handled.
        self.s.key("Tab")
        d = self.dialog_until(TIME_UP, lambda d: d.find(role="push button", name="Kilépés").focused,
                              "Tab to move the focus from Új játék to Kilépés")
        self.assertIsNone(self.s.process.poll(), "the clicks ended the program")
        labels = [n.name for n in d.find_all(role="label")]
        self.assertIn("1 sec", labels, d.dump())
        self.assertTrue(any(label.endswith(" db") for label in labels), d.dump())
        self.assertEqual(d.find(role="push button", name="Kilépés").center, exit_at,
                         "the clicks were not where Kilépés is")
        # A click the player meant still works.
        self.assertEqual(self.click_until_exit(*exit_at), 0)


class SessionWithoutFocus(Session):
    """A session that hands the new main window no keyboard focus, as nothing
    does on a bare X server, and whose pointer is nowhere near the window."""

    leave_focus = False

    def before_program(self):
        # The screen's corner, away from every window of the game.
        self.x("xdotool", "mousemove", "0", "0")

    def start(self):
        self.leave_focus = True
        try:
            super().start()
        finally:
            self.leave_focus = False

    def focus_main(self):
        if not self.leave_focus:
            super().focus_main()


class FirstFocusTest(GameCase):
    session_class = SessionWithoutFocus

    def test_keys_act_before_any_click(self):
        # The main window takes the keyboard as it first shows: no window
        # manager gives it, and the player has not clicked yet.
        self.s.key("F3")
        self.until(lambda m: m.pause_shown, "F3 to pause before any click")
        self.s.key("F3")
        self.until(lambda m: not m.pause_shown, "F3 to resume")
        self.s.key("alt+s", "n")
        self.s.wait_window(ABOUT)
        self.s.key("Return")
        self.s.wait_no_window(ABOUT)


if __name__ == "__main__":
    unittest.main()
