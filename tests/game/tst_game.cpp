// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game core driven through fakes of the view, the settings and the random source.

#include "FakeView.h"
#include "game/Game.h"

#include <QTest>

using game::Game;
using game::MouseButton;

constexpr auto One = game::ButtonCount::One;
constexpr auto Two = game::ButtonCount::Two;

Q_DECLARE_METATYPE(MouseButton)
Q_DECLARE_METATYPE(std::string)

namespace {

struct Fixture {
    FakeView view;
    FakeRandom random;
    FakeSettings settings;
    Game game;

    explicit Fixture(game::BoardSize board = {}) : game(view, settings, random, board) {}

    // Start-up with a known place and word; the log then starts empty.
    void start(int top = 100, int left = 200, int wordDraw = 30) {
        random.draws = {top, left, wordDraw};
        game.startUp();
        view.log.clear();
        random.asked.clear();
    }

    // Puts the time left at gameTime as the player does: the settings closed
    // on that game time. A word draw of 30 gives "Bal", 0 gives "Jobb".
    void closeSettingsOn(int gameTime, int wordDraw = 30) {
        settings.gameTimeValue = gameTime;
        random.draws.push_front(wordDraw);
        game.settingsCommand();
        view.log.clear();
        random.asked.clear();
    }
};

std::vector<std::string> tail(const std::vector<std::string>& log, std::size_t n) {
    return {log.end() - static_cast<std::ptrdiff_t>(std::min(n, log.size())), log.end()};
}

// How the target comes to read what it reads before a release.
enum class Before { Bal, Jobb, PausedThenRules, Empty, PausedByToggle };

} // namespace

Q_DECLARE_METATYPE(Before)

class TestGame : public QObject {
    Q_OBJECT

private slots:
    void startUpSetsFiguresTargetAndWordInOrder() {
        Fixture f;
        f.random.draws = {100, 200, 23};
        f.game.startUp();

        const std::vector<std::string> expected{"time=60", "size=40x30", "place=200,100", "caption=Jobb"};
        QCOMPARE(f.view.log, expected);
        QCOMPARE(f.random.randomized, 1);
        QCOMPARE(f.random.asked, (std::vector<int>{400, 400, 50}));
        QCOMPARE(f.game.state().timeleft, 60);
        QCOMPARE(f.game.state().hitcount, 0);
        QCOMPARE(f.game.state().paused, false);
        QCOMPARE(f.game.state().drawnWord, std::string("Jobb"));
        QCOMPARE(f.game.state().targetCaption, std::string("Jobb"));
        QCOMPARE(f.game.state().target, (game::Rect{200, 100, 40, 30}));
        QCOMPARE(f.view.hitDisplay, std::string("0"));
        QCOMPARE(f.settings.reads, 0); // the settings dialog does not exist yet at start-up
    }

    void startUpDrawsAWordEvenInOneButtonMode() {
        Fixture f;
        f.settings.buttonCountValue = game::ButtonCount::One;
        f.random.draws = {0, 0, 49};
        f.game.startUp();
        QCOMPARE(f.view.caption, std::string("Bal"));
    }

    void wordDraw_data() {
        QTest::addColumn<int>("draw");
        QTest::addColumn<std::string>("word");
        QTest::newRow("r=1") << 0 << std::string("Jobb");
        QTest::newRow("r=24") << 23 << std::string("Jobb");
        QTest::newRow("r=25") << 24 << std::string("Bal");
        QTest::newRow("r=50") << 49 << std::string("Bal");
    }
    void wordDraw() {
        QFETCH(int, draw);
        QFETCH(std::string, word);
        Fixture f;
        f.random.draws = {0, 0, draw};
        f.game.startUp();
        QCOMPARE(f.view.caption, word);
        QCOMPARE(f.game.state().drawnWord, word);
    }

    void placement_data() {
        QTest::addColumn<int>("boardW");
        QTest::addColumn<int>("boardH");
        QTest::addColumn<int>("topDraw");
        QTest::addColumn<int>("leftDraw");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::newRow("corner") << 400 << 400 << 0 << 0 << 0 << 0;
        QTest::newRow("top 369") << 400 << 400 << 369 << 0 << 369 << 0;
        QTest::newRow("top 370 stays") << 400 << 400 << 370 << 0 << 370 << 0;
        QTest::newRow("top 371 moves up") << 400 << 400 << 371 << 0 << 341 << 0;
        QTest::newRow("top 399") << 400 << 400 << 399 << 0 << 369 << 0;
        QTest::newRow("left 359") << 400 << 400 << 0 << 359 << 0 << 359;
        QTest::newRow("left 360 stays") << 400 << 400 << 0 << 360 << 0 << 360;
        QTest::newRow("left 361 moves left") << 400 << 400 << 0 << 361 << 0 << 321;
        QTest::newRow("left 399") << 400 << 400 << 0 << 399 << 0 << 359;
        QTest::newRow("small board edge") << 200 << 100 << 70 << 160 << 70 << 160;
        QTest::newRow("small board beyond") << 200 << 100 << 99 << 199 << 69 << 159;
    }
    void placement() {
        QFETCH(int, boardW);
        QFETCH(int, boardH);
        QFETCH(int, topDraw);
        QFETCH(int, leftDraw);
        QFETCH(int, top);
        QFETCH(int, left);
        Fixture f({boardW, boardH});
        f.random.draws = {topDraw, leftDraw, 0};
        f.game.startUp();
        QCOMPARE(f.view.top, top);
        QCOMPARE(f.view.left, left);
        QCOMPARE(f.random.asked, (std::vector<int>{boardH, boardW, 50}));
        QVERIFY(top >= 0 && top + game::TargetHeight <= boardH);
        QVERIFY(left >= 0 && left + game::TargetWidth <= boardW);
    }

    void release_data() {
        QTest::addColumn<game::ButtonCount>("buttons");
        QTest::addColumn<Before>("before");
        QTest::addColumn<MouseButton>("button");
        QTest::addColumn<int>("wordDraw"); // the third random draw, used by a two-button hit
        QTest::addColumn<int>("hits");
        QTest::addColumn<std::string>("captionAfter");
        QTest::addColumn<int>("drawsUsed");

        const auto L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle;
        const std::string bal = "Bal", jobb = "Jobb", pause = "Pause", none;
        QTest::newRow("2: Bal left scores") << Two << Before::Bal << L << 30 << 1 << bal << 3;
        QTest::newRow("2: Bal left draws Jobb, no second hit")
            << Two << Before::Bal << L << 0 << 1 << jobb << 3;
        QTest::newRow("2: Bal right") << Two << Before::Bal << R << 0 << 0 << bal << 0;
        QTest::newRow("2: Bal middle") << Two << Before::Bal << M << 0 << 0 << bal << 0;
        QTest::newRow("2: Jobb right scores") << Two << Before::Jobb << R << 49 << 1 << bal << 3;
        QTest::newRow("2: Jobb right draws Jobb again") << Two << Before::Jobb << R << 0 << 1 << jobb << 3;
        QTest::newRow("2: Jobb left") << Two << Before::Jobb << L << 0 << 0 << jobb << 0;
        QTest::newRow("2: Jobb middle") << Two << Before::Jobb << M << 0 << 0 << jobb << 0;
        QTest::newRow("2: paused, then rules: left")
            << Two << Before::PausedThenRules << L << 0 << 0 << pause << 0;
        QTest::newRow("2: paused, then rules: right")
            << Two << Before::PausedThenRules << R << 0 << 0 << pause << 0;
        QTest::newRow("2: empty caption") << Two << Before::Empty << L << 0 << 0 << none << 0;
        QTest::newRow("1: left") << One << Before::Empty << L << 0 << 1 << none << 2;
        QTest::newRow("1: right") << One << Before::Empty << R << 0 << 1 << none << 2;
        QTest::newRow("1: middle") << One << Before::Empty << M << 0 << 1 << none << 2;
        QTest::newRow("1: a word left from before is cleared")
            << One << Before::Bal << M << 0 << 1 << none << 2;
        QTest::newRow("1: paused, then rules: still paused")
            << One << Before::PausedThenRules << L << 0 << 0 << pause << 0;
        QTest::newRow("paused 2: Bal left") << Two << Before::PausedByToggle << L << 0 << 0 << pause << 0;
        QTest::newRow("paused 1: middle") << One << Before::PausedByToggle << M << 0 << 0 << pause << 0;
    }
    void release() {
        QFETCH(game::ButtonCount, buttons);
        QFETCH(Before, before);
        QFETCH(MouseButton, button);
        QFETCH(int, wordDraw);
        QFETCH(int, hits);
        QFETCH(std::string, captionAfter);
        QFETCH(int, drawsUsed);

        Fixture f;
        f.start(100, 200, before == Before::Jobb ? 0 : 30);
        switch (before) {
        case Before::Bal:
        case Before::Jobb:
            break;
        case Before::PausedThenRules:
            f.game.pauseToggle();
            f.game.rules();
            break;
        case Before::Empty:
            f.settings.buttonCountValue = game::ButtonCount::One;
            f.random.draws = {0};
            f.game.settingsCommand();
            break;
        case Before::PausedByToggle:
            f.game.pauseToggle();
            break;
        }
        f.settings.buttonCountValue = buttons;
        f.random.draws = {5, 7, wordDraw};

        f.game.release(button);

        QCOMPARE(f.game.state().hitcount, hits);
        QCOMPARE(f.view.hitDisplay, std::to_string(f.game.state().hitcount));
        QCOMPARE(f.view.caption, captionAfter);
        QCOMPARE(f.game.state().targetCaption, captionAfter);
        QCOMPARE(int(3 - f.random.draws.size()), drawsUsed);
        QCOMPARE(f.view.top, hits ? 5 : 100);
        QCOMPARE(f.view.left, hits ? 7 : 200);
        if (hits && buttons == game::ButtonCount::One)
            QCOMPARE(f.game.state().drawnWord, std::string());
    }

    void hitDisplayFollowsHitcountOverAGame() {
        Fixture f;
        f.start(0, 0, 30); // "Bal"
        for (int i = 1; i <= 25; ++i) {
            const bool left = f.view.caption == "Bal";
            f.random.draws = {i, i, i % 2 ? 0 : 40};
            f.game.release(left ? MouseButton::Left : MouseButton::Right);
            QCOMPARE(f.game.state().hitcount, i);
            QCOMPARE(f.view.hitDisplay, std::to_string(i));
        }
    }

    void sixtyTicksEndTheGameOnceWithTheTickStoppedFirst() {
        Fixture f;
        f.start();
        for (int i = 0; i < 59; ++i)
            f.game.tick();
        QCOMPARE(f.view.timeDisplay, std::string("1"));
        QCOMPARE(f.view.timeUpOpened, 0);

        f.game.tick();
        QCOMPARE(f.view.timeUpOpened, 1);
        const std::vector<std::string> expected{"time=0", "tick=off", "open time-up", "closed time-up"};
        QCOMPARE(tail(f.view.log, 4), expected);
        QCOMPARE(f.view.tickEnabled, false);
    }

    void newGameFromTheTimeUpDialog() {
        Fixture f;
        f.start(100, 200, 30);
        f.closeSettingsOn(1);
        f.settings.gameTimeValue = 30;
        f.random.draws = {1, 2, 30};
        f.game.release(MouseButton::Left);
        f.view.log.clear();
        f.view.onTimeUp = [&] { f.game.newGame(); };

        f.game.tick();

        const std::vector<std::string> expected{"time=0",  "tick=off", "open time-up",  "time=30",
                                                "tick=on", "hits=0",   "closed time-up"};
        QCOMPARE(f.view.log, expected);
        QCOMPARE(f.game.state().timeleft, 30);
        QCOMPARE(f.game.state().hitcount, 0);
        QCOMPARE(f.view.top, 1); // place and word are left alone
        QCOMPARE(f.view.caption, std::string("Bal"));
        f.game.tick();
        QCOMPARE(f.view.timeDisplay, std::string("29"));
    }

    void newGameFromTheMenuRestartsARunningTick() {
        Fixture f;
        f.start();
        f.game.tick();
        f.game.newGame();
        const std::vector<std::string> expected{"time=59", "time=60", "tick=on", "hits=0"};
        QCOMPARE(f.view.log, expected);
        QCOMPARE(f.game.state().timeleft, 60);
    }

    void tickNotPaused_data() {
        QTest::addColumn<int>("timeleft");
        QTest::addColumn<std::string>("display");
        QTest::addColumn<int>("opened");
        QTest::newRow("counts down") << 5 << std::string("4") << 0;
        QTest::newRow("last second ends") << 1 << std::string("0") << 1;
        QTest::newRow("zero ends") << 0 << std::string("0") << 1;
        QTest::newRow("negative is never counted") << -5 << std::string("-5") << 0;
        QTest::newRow("above 600 counts") << 900 << std::string("899") << 0;
    }
    void tickNotPaused() {
        QFETCH(int, timeleft);
        QFETCH(std::string, display);
        QFETCH(int, opened);
        Fixture f;
        f.start();
        f.closeSettingsOn(timeleft);
        f.game.tick();
        QCOMPARE(f.view.timeDisplay, display);
        QCOMPARE(f.view.timeUpOpened, opened);
        QCOMPARE(f.view.tickEnabled, opened == 0);
    }

    void tickWhilePausedChangesNothing() {
        Fixture f;
        f.start();
        f.game.tick();
        f.view.onSettings = [&] {
            f.view.log.clear();
            f.game.tick();
            f.game.tick();
            QVERIFY(f.view.log.empty());
            QCOMPARE(f.game.state().timeleft, 59);
        };
        f.game.settingsCommand();
        QCOMPARE(f.view.timeUpOpened, 0);
        QCOMPARE(f.view.tickEnabled, true);
    }

    void pauseToggle_data() {
        QTest::addColumn<game::ButtonCount>("buttons");
        QTest::addColumn<std::string>("resumed");
        QTest::newRow("two-button puts the word back") << Two << std::string("Bal");
        QTest::newRow("one-button leaves it empty") << One << std::string();
    }
    void pauseToggle() {
        QFETCH(game::ButtonCount, buttons);
        QFETCH(std::string, resumed);
        Fixture f;
        f.start(0, 0, 30);
        f.settings.buttonCountValue = buttons;

        f.game.pauseToggle();
        QVERIFY(f.game.state().paused);
        QVERIFY(f.view.pauseLabelVisible);
        QCOMPARE(f.view.caption, std::string("Pause"));
        f.game.tick();
        QCOMPARE(f.game.state().timeleft, 60);

        f.game.pauseToggle();
        QVERIFY(!f.game.state().paused);
        QVERIFY(!f.view.pauseLabelVisible);
        QCOMPARE(f.view.caption, resumed);
        QCOMPARE(f.view.tickEnabled, true); // pausing never touches the tick
        f.game.tick();
        QCOMPARE(f.view.timeDisplay, std::string("59"));
    }

    void modalPause_data() {
        QTest::addColumn<bool>("about");
        QTest::newRow("rules") << false;
        QTest::newRow("about") << true;
    }
    void modalPause() {
        QFETCH(bool, about);
        Fixture f;
        f.start(0, 0, 30);
        bool pausedInside = false;
        auto inside = [&] {
            pausedInside = f.game.state().paused;
            f.game.tick();
        };
        (about ? f.view.onAbout : f.view.onRules) = inside;

        about ? f.game.about() : f.game.rules();

        QVERIFY(pausedInside);
        QVERIFY(!f.game.state().paused);
        const std::vector<std::string> expected{about ? "open about" : "open rules",
                                                about ? "closed about" : "closed rules"};
        QCOMPARE(f.view.log, expected);
        QCOMPARE(f.game.state().timeleft, 60);
    }

    // A pause by the toggle outlasts the rules and About: the dialog gives back
    // the pause it found, so the clock stays as still as "PAUSE" says.
    void modalPauseKeepsAPauseByTheToggle_data() { modalPause_data(); }
    void modalPauseKeepsAPauseByTheToggle() {
        QFETCH(bool, about);
        Fixture f;
        f.start(0, 0, 30);
        f.game.pauseToggle();
        about ? f.game.about() : f.game.rules();
        QVERIFY(f.game.state().paused);
        QVERIFY(f.view.pauseLabelVisible);
        QCOMPARE(f.view.caption, std::string("Pause"));
        f.game.tick();
        QCOMPARE(f.game.state().timeleft, 60);
        f.random.draws = {0, 0, 0};
        f.game.release(MouseButton::Left);
        QCOMPARE(f.game.state().hitcount, 0);

        f.game.pauseToggle();
        QVERIFY(!f.game.state().paused);
        QCOMPARE(f.view.caption, std::string("Bal"));
        f.game.tick();
        QCOMPARE(f.view.timeDisplay, std::string("59"));
    }

    void settingsCommand_data() {
        QTest::addColumn<game::ButtonCount>("buttons");
        QTest::addColumn<int>("draw");
        QTest::addColumn<std::string>("caption");
        QTest::addColumn<std::string>("drawnWord");
        QTest::newRow("two-button draws Jobb") << Two << 23 << std::string("Jobb") << std::string("Jobb");
        QTest::newRow("two-button draws Bal") << Two << 24 << std::string("Bal") << std::string("Bal");
        QTest::newRow("one-button empties, keeps the word")
            << One << 0 << std::string() << std::string("Bal");
    }
    void settingsCommand() {
        QFETCH(game::ButtonCount, buttons);
        QFETCH(int, draw);
        QFETCH(std::string, caption);
        QFETCH(std::string, drawnWord);
        Fixture f;
        f.start(100, 200, 30); // "Bal"
        f.random.draws = {9, 9, 30};
        f.game.release(MouseButton::Left); // one hit that keeps "Bal", so the reset shows
        f.random.draws = {draw};
        f.game.pauseToggle();
        f.view.log.clear();
        bool pausedInside = false;
        f.view.onSettings = [&] {
            pausedInside = f.game.state().paused;
            f.settings.buttonCountValue = buttons;
            f.settings.gameTimeValue = 90;
        };

        f.game.settingsCommand();

        QVERIFY(pausedInside);
        QVERIFY(!f.game.state().paused);
        std::vector<std::string> expected{"open settings", "closed settings", "pause-label=hidden",
                                          "hits=0",        "time=90",         "tick=on"};
        expected.push_back("caption=" + caption);
        QCOMPARE(f.view.log, expected);
        QCOMPARE(f.random.asked.back(), 50);
        QVERIFY(f.random.draws.empty()); // drawn in either mode
        QCOMPARE(f.game.state().hitcount, 0);
        QCOMPARE(f.game.state().timeleft, 90); // the whole game time, on a fresh tick
        QCOMPARE(f.game.state().drawnWord, drawnWord);
        QCOMPARE(f.view.top, 9);
        QVERIFY(!f.random.ranDry);
    }

    // The settings start the game again, its time included: after a visit
    // the countdown runs the whole game time, so the Reflex figure at the end
    // divides the hits by the seconds they were made in.
    void settingsStartTheCountdownAgain() {
        Fixture f;
        f.start();
        for (int i = 0; i < 10; ++i)
            f.game.tick();
        QCOMPARE(f.game.state().timeleft, 50);
        f.random.draws = {30};
        f.game.settingsCommand(); // the field left at 60
        QCOMPARE(f.game.state().timeleft, 60);
        QCOMPARE(f.view.timeDisplay, std::string("60"));
        QCOMPARE(tail(f.view.log, 3), (std::vector<std::string>{"time=60", "tick=on", "caption=Bal"}));
        for (int i = 0; i < 59; ++i)
            f.game.tick();
        QCOMPARE(f.view.timeUpOpened, 0);
        f.game.tick();
        QCOMPARE(f.view.timeUpOpened, 1);
    }

    // The game takes the field's value as the dialog leaves it, corrected into
    // the allowed range.
    void settingsTakeTheCorrectedGameTime_data() {
        QTest::addColumn<int>("gameTime");
        QTest::addColumn<std::string>("afterTick");
        QTest::addColumn<int>("opened");
        QTest::newRow("zero or less, corrected to one: over at the first tick") << 1 << std::string("0") << 1;
        QTest::newRow("900, corrected to 600") << 600 << std::string("599") << 0;
        QTest::newRow("30") << 30 << std::string("29") << 0;
    }
    void settingsTakeTheCorrectedGameTime() {
        QFETCH(int, gameTime);
        QFETCH(std::string, afterTick);
        QFETCH(int, opened);
        Fixture f;
        f.start();
        f.view.onSettings = [&] {
            f.game.tick();
            QCOMPARE(f.view.timeUpOpened, 0);
            f.settings.gameTimeValue = gameTime;
        };
        f.random.draws = {30};
        f.game.settingsCommand();
        QCOMPARE(f.view.timeDisplay, std::to_string(gameTime));
        QCOMPARE(f.game.state().timeleft, gameTime);
        f.game.tick();
        QCOMPARE(f.view.timeDisplay, afterTick);
        QCOMPARE(f.view.timeUpOpened, opened);
    }

    void settingsAreReadWhenNeededNotCopied() {
        Fixture f;
        f.start(0, 0, 30);
        f.view.onTimeUp = [&] { f.game.newGame(); };
        f.closeSettingsOn(1);
        f.settings.gameTimeValue = 7;
        f.game.tick();
        QCOMPARE(f.game.state().timeleft, 7);
        f.closeSettingsOn(1);
        f.settings.gameTimeValue = 3;
        f.game.tick();
        QCOMPARE(f.game.state().timeleft, 3);
    }

    // The time-up dialog shows the game time as set now, and the hits the display shows.
    void timeUpFiguresComeFromTheGame() {
        Fixture f;
        f.start(0, 0, 30);
        f.closeSettingsOn(1); // "Bal"
        f.random.draws = {1, 1, 30, 2, 2, 30};
        f.game.release(MouseButton::Left);
        f.game.release(MouseButton::Left);
        f.settings.gameTimeValue = 45;
        game::TimeUpFigures seen;
        f.view.onTimeUp = [&] { seen = f.game.timeUpFigures(); };
        f.game.tick();
        QCOMPARE(f.view.timeUpOpened, 1);
        QCOMPARE(seen.gameTime, 45);
        QCOMPARE(seen.hits, 2);
    }
};

QTEST_APPLESS_MAIN(TestGame)
#include "tst_game.moc"
