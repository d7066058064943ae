// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that ignores mouse clicks for a moment after it appears, while its
// keys work at once.

#include "GuardedDialog.h"
#include "GuiTestMain.h"
#include "widgets/ClickGuard.h"

#include <QElapsedTimer>

using namespace std::chrono_literals;

namespace {

// Puts a click guard on the shared dialog and gives it a clock the tests can set by hand. The
// guard reads the time through a callback that returns now, so moving now forward lets a test
// stand at an exact millisecond without waiting. Passing a clock to the constructor replaces the
// fake one, as the last test does to run in real time.
struct Dialog : GuardedDialog {
    std::chrono::milliseconds now{10'000};
    widgets::ClickGuard* guard;

    explicit Dialog(std::chrono::milliseconds period = 500ms, widgets::ClickGuard::Clock clock = {}) {
        // The callback holds this, so it reads the current value of now at each call and must not
        // outlive the dialog.
        const widgets::ClickGuard::Clock fake = [this] { return now; };
        guard = new widgets::ClickGuard(window, period, clock ? clock : fake);
    }
};

} // namespace

// Sends mouse and key events to the native window of a guarded dialog and counts the clicks its
// buttons report. Each test builds its own dialog and must show it first, since the window handle
// and the start of the guarded period depend on that.
class TestClickGuard : public QObject {
    Q_OBJECT

private slots:
    void mouseClick_data() {
        QTest::addColumn<int>("pressAfterMs");
        QTest::addColumn<int>("releaseAfterMs");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("at once") << 0 << 0 << false;
        QTest::newRow("just before the end") << 499 << 499 << false;
        // The press at 450 ms is swallowed, so the release at 700 ms finds no button held down and
        // makes no click.
        QTest::newRow("pressed before the end, released after") << 450 << 700 << false;
        // The end is exclusive: with a 500 ms period, 499 is still guarded and 500 is not.
        QTest::newRow("at the end") << 500 << 500 << true;
        QTest::newRow("much later") << 5000 << 5000 << true;
    }
    void mouseClick() {
        QFETCH(int, pressAfterMs);
        QFETCH(int, releaseAfterMs);
        QFETCH(bool, clicked);
        Dialog d;
        QVERIFY(d.show());
        // The fake clock stands still during show(), so this is exactly the time the guard saw,
        // however long the window took to appear.
        const auto shownAt = d.now;
        const QPoint at = d.centreOf(d.quit);
        QTest::mouseMove(d.handle(), at);
        d.now = shownAt + std::chrono::milliseconds(pressAfterMs);
        QTest::mousePress(d.handle(), Qt::LeftButton, {}, at);
        d.now = shownAt + std::chrono::milliseconds(releaseAfterMs);
        QTest::mouseRelease(d.handle(), Qt::LeftButton, {}, at);
        QCOMPARE(d.quitClicks.count(), clicked ? 1 : 0);
        // An ignored click does not take the focus either: Enter still means the first button.
        QCOMPARE(d.window.focusWidget(), clicked ? d.quit : d.again);
    }

    void keysWorkAtOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onQuit");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
        // The Q comes from the ampersand in the button text "&Quit"; Alt+Q clicks that button
        // though the focus is on the other.
        QTest::newRow("access key") << int(Qt::Key_Q) << int(Qt::AltModifier) << true;
    }
    void keysWorkAtOnce() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, onQuit);
        Dialog d;
        QVERIFY(d.show());
        QVERIFY(d.guard->isGuarding());
        QTest::keyClick(d.handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE((onQuit ? d.quitClicks : d.againClicks).count(), 1);
        QCOMPARE((onQuit ? d.againClicks : d.quitClicks).count(), 0);
        // The clock has not moved, so the click came through during the guarded period and the key
        // did not end it.
        QVERIFY(d.guard->isGuarding());
    }

    void guardedAgainEachTimeItIsShown() {
        Dialog d;
        QVERIFY(d.show());
        d.now += 1000ms;
        QVERIFY(!d.guard->isGuarding());
        d.window.hide();
        QVERIFY(d.show());
        QVERIFY(d.guard->isGuarding());
        QTest::mouseClick(d.handle(), Qt::LeftButton, {}, d.centreOf(d.quit));
        QCOMPARE(d.quitClicks.count(), 0);
        // The second period began at 11000, when the dialog was shown again, so 11500 is its end
        // and the next click counts.
        d.now += 500ms;
        QTest::mouseClick(d.handle(), Qt::LeftButton, {}, d.centreOf(d.quit));
        QCOMPARE(d.quitClicks.count(), 1);
    }

    // The shipped clock: the guard lasts its period, and then ends by itself.
    void theSteadyClockEndsTheGuard() {
        // Started before the dialog is shown, so the time measured covers the whole guarded period
        // and cannot fall short of 200 ms unless the guard ends early.
        QElapsedTimer sinceShow;
        sinceShow.start();
        Dialog d(200ms, widgets::ClickGuard::steadyClock);
        QVERIFY(d.show());
        QTRY_VERIFY(!d.guard->isGuarding());
        QCOMPARE_GE(sinceShow.elapsed(), 200);
        QTest::mouseClick(d.handle(), Qt::LeftButton, {}, d.centreOf(d.quit));
        QCOMPARE(d.quitClicks.count(), 1);
    }
};

PIROLDA_GUI_TEST_MAIN(TestClickGuard)
#include "tst_clickguard.moc"
