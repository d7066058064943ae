// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: what it shows at start, its menu and keys, and a game
// played through real mouse events.

#include "GuiTestMain.h"
#include "ProgramFixture.h"
#include "widgets/AutoSizeLabel.h"
#include "widgets/BevelPanel.h"
#include "widgets/ReleaseButton.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

// Runs the whole program through its main window: mouse and key events go to the native window,
// and the checks read the labels, the target and the game's state. Each test builds its own
// ProgramFixture, and those that play or press keys call show() first, since the tick starts only
// then. A modal dialog holds up the call that opened it, so what is to happen inside is handed to
// whenModal() beforehand, and its findings are kept in flags checked afterwards.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsTheFiguresAndThePlacedTarget() {
        ProgramFixture p;
        MainWindow& f = p.mainWindow;
        QCOMPARE(child<QLabel>(f, "timeDisplay")->text(),
                 QStringLiteral("60")); // before the tick can run
        QVERIFY(p.show());
        QCOMPARE(f.windowTitle(), QStringLiteral("Lássuk, mennyire vagy gyors!"));
        QCOMPARE(child<QLabel>(f, "hitDisplay")->text(), QStringLiteral("0"));
        QCOMPARE(child<widgets::ReleaseButton>(f, "target")->geometry(), QRect(200, 100, 40, 30));
        QCOMPARE(child<widgets::ReleaseButton>(f, "target")->caption(), QStringLiteral("Bal"));
        QVERIFY(!child<QLabel>(f, "pauseLabel")->isVisible());
        QVERIFY(child<QTimer>(f, "tick")->isActive());
        // A second, aimed a little early so that the figure shows on it.
        QVERIFY(child<QTimer>(f, "tick")->interval() <= 1000);
        QVERIFY(child<QTimer>(f, "tick")->interval() >= 1000 - TickAim::MaxLeadMs);
        QCOMPARE(child<QTimer>(f, "tick")->timerType(), Qt::PreciseTimer);
        QVERIFY(!p.about.isVisible() && !p.settings.isVisible() && !p.rules.isVisible() &&
                !p.timeUp.isVisible());
        // The time-up dialog's window is made ahead, hidden, so the last second
        // does not wait for it.
        QVERIFY(p.timeUp.windowHandle() && !p.timeUp.windowHandle()->isVisible());
    }

    // The first second begins when the window shows, and showing it again
    // (after minimising, say) does not begin a new one.
    void theTickStartsWhenTheWindowFirstShows() {
        ProgramFixture p;
        QVERIFY(!child<QTimer>(p.mainWindow, "tick")->isActive());
        QVERIFY(p.show());
        QVERIFY(child<QTimer>(p.mainWindow, "tick")->isActive());
        // Waits until a good part of the second has gone, so that a restart can be told apart: it
        // would put the remaining time back near 1000, while the same second carried on stays
        // under 700. The 800 below lies between the two.
        QTRY_VERIFY(child<QTimer>(p.mainWindow, "tick")->remainingTime() < 700);
        p.mainWindow.hide();
        p.mainWindow.show();
        QVERIFY(child<QTimer>(p.mainWindow, "tick")->remainingTime() < 800);
    }

    // The board and the target show a pointing hand; the target lies above the
    // pause label, the group boxes above their panels.
    void cursorsAndStacking() {
        ProgramFixture p;
        MainWindow& f = p.mainWindow;
        QCOMPARE(child<widgets::BevelPanel>(f, "board")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(child<widgets::ReleaseButton>(f, "target")->cursor().shape(), Qt::PointingHandCursor);
        const auto onBoard = child<widgets::BevelPanel>(f, "board")->children();
        // QObject::children() keeps child widgets in stacking order, the topmost last, so a higher
        // index means lying above. Where the target and the label overlap, this order decides
        // which of them gets the click.
        QVERIFY(onBoard.indexOf(child<widgets::ReleaseButton>(f, "target")) >
                onBoard.indexOf(child<QLabel>(f, "pauseLabel")));
        const auto onClient = f.centralWidget()->children();
        QVERIFY(onClient.indexOf(child<QGroupBox>(f, "timeBox")) >
                onClient.indexOf(child<widgets::BevelPanel>(f, "timePanel")));
        QVERIFY(onClient.indexOf(child<QGroupBox>(f, "hitBox")) >
                onClient.indexOf(child<widgets::BevelPanel>(f, "hitPanel")));
    }

    void menuFollowsTheTable() {
        ProgramFixture p;
        MainWindow& f = p.mainWindow;
        // Writes a menu as plain lines of text, tab and shortcut, so that one comparison covers
        // order, wording, access keys and shortcuts: "&Szünet" with F3 becomes "&Szünet", a tab
        // and "F3". An action without a shortcut still ends in the tab.
        const auto texts = [](const QList<QAction*>& actions) {
            QStringList out;
            for (const QAction* a : actions)
                out << (a->isSeparator() ? QStringLiteral("-")
                                         : a->text() + u'\t' + a->shortcut().toString());
            return out;
        };
        QCOMPARE(texts(f.menuBar()->actions()), (QStringList{"&Fájl\t", "&Beállítások\t", "&Súgó\t"}));
        QCOMPARE(texts(child<QMenu>(f, "fileMenu")->actions()),
                 (QStringList{"Ú&j játék\tF2", "&Szünet\tF3", "-", "&Kilépés\tF4"}));
        QCOMPARE(texts(child<QMenu>(f, "settingsMenu")->actions()), (QStringList{"&Játékmenet\tF5"}));
        QCOMPARE(texts(child<QMenu>(f, "helpMenu")->actions()),
                 (QStringList{"&Játékszabályok\tF1", "-", "&Névjegy\t"}));
    }

    // Real presses and releases, the pointer moved between them as a player
    // moves it; which releases reach the target is tst_releaserouting's table.
    void hitsAndMissesByRealClicks_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("way"); // pressed on, released on
        QTest::newRow("Bal, left") << "Bal" << Qt::LeftButton << 1 << "target, target";
        QTest::newRow("Bal, right") << "Bal" << Qt::RightButton << 0 << "target, target";
        QTest::newRow("Bal, middle") << "Bal" << Qt::MiddleButton << 0 << "target, target";
        QTest::newRow("Jobb, right") << "Jobb" << Qt::RightButton << 1 << "target, target";
        QTest::newRow("Jobb, left") << "Jobb" << Qt::LeftButton << 0 << "target, target";
        QTest::newRow("Bal, left pressed on the target, released on the board")
            << "Bal" << Qt::LeftButton << 1 << "target, board";
        QTest::newRow("Bal, left pressed on the board, released on the target")
            << "Bal" << Qt::LeftButton << 0 << "board, target";
    }
    void hitsAndMissesByRealClicks() {
        QFETCH(QString, caption);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, hits);
        QFETCH(QString, way);
        // The number settles the first word: 0 gives "Jobb" and 30 gives "Bal", as the caption
        // check below confirms.
        ProgramFixture p(caption == "Jobb" ? 0 : 30);
        QVERIFY(p.show());
        QCOMPARE(p.target()->caption(), caption);
        const QPoint pressAt = way.startsWith("target") ? p.onTarget() : p.onBoard();
        const QPoint releaseAt = way.endsWith("target") ? p.onTarget() : p.onBoard();
        // Set only after start-up, so they are there for the move that follows a hit: the first
        // becomes the y and the second the x, which puts the target at (20, 10). After a miss it
        // stays at its first place, (200, 100).
        p.random.draws = {10, 20, 0};
        QTest::mouseMove(p.window(), pressAt);
        QTest::mousePress(p.window(), button, {}, pressAt);
        QTest::mouseMove(p.window(), releaseAt);
        // Qt sends a release to the widget that took the press, wherever the pointer is by then.
        // So a press on the target scores although it is let go over the board, and one begun on
        // the board does not score over the target.
        QTest::mouseRelease(p.window(), button, {}, releaseAt);
        QCOMPARE(p.hits(), hits);
        QCOMPARE(child<widgets::ReleaseButton>(p.mainWindow, "target")->pos(),
                 hits ? QPoint(20, 10) : QPoint(200, 100));
    }

    // "Pause" only stands in for the target's own word, so "Bal" has to be back after the second
    // F3. The left click in between would be a hit on "Bal" in a running game, so the count of 0
    // shows that the pause stops it.
    void pauseAndResumeByF3() {
        ProgramFixture p;
        QVERIFY(p.show());
        QTest::keyClick(p.window(), Qt::Key_F3);
        QVERIFY(p.game().state().paused);
        QVERIFY(child<QLabel>(p.mainWindow, "pauseLabel")->isVisible());
        QCOMPARE(child<widgets::ReleaseButton>(p.mainWindow, "target")->caption(), QStringLiteral("Pause"));
        // The target stays above the label and can be clicked, to no effect.
        QCOMPARE(child<widgets::BevelPanel>(p.mainWindow, "board")
                     ->childAt(child<widgets::ReleaseButton>(p.mainWindow, "target")->geometry().center()),
                 child<widgets::ReleaseButton>(p.mainWindow, "target"));
        p.click(Qt::LeftButton, p.onTarget());
        QCOMPARE(p.hits(), 0);

        QTest::keyClick(p.window(), Qt::Key_F3);
        QVERIFY(!p.game().state().paused);
        QVERIFY(!child<QLabel>(p.mainWindow, "pauseLabel")->isVisible());
        QCOMPARE(child<widgets::ReleaseButton>(p.mainWindow, "target")->caption(), QStringLiteral("Bal"));
    }

    void f2StartsANewGame() {
        ProgramFixture p;
        QVERIFY(p.show());
        p.random.draws = {10, 20, 30};
        p.click(Qt::LeftButton, p.onTarget());
        QCOMPARE(p.hits(), 1);
        // A hit and a clock at 12 make the game differ from a fresh one; without them 0 hits and
        // 60 seconds would be there whether F2 worked or not.
        p.runDownTo(12);
        QTest::keyClick(p.window(), Qt::Key_F2);
        QCOMPARE(p.hits(), 0);
        QCOMPARE(child<QLabel>(p.mainWindow, "timeDisplay")->text(), QStringLiteral("60"));
        QCOMPARE(p.game().state().timeleft, 60);
        QVERIFY(child<QTimer>(p.mainWindow, "tick")->isActive());
    }

    void functionKeysOpenTheirDialogs_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("F1 rules") << int(Qt::Key_F1) << QStringLiteral("Játékszabályok");
        QTest::newRow("F5 settings") << int(Qt::Key_F5) << QStringLiteral("Beállítások");
    }
    void functionKeysOpenTheirDialogs() {
        QFETCH(int, key);
        QFETCH(QString, caption);
        ProgramFixture p;
        QVERIFY(p.show());
        // The cast gives both branches one type, as ?: cannot choose between pointers to two
        // different dialog classes.
        QDialog* dialog = key == Qt::Key_F1 ? static_cast<QDialog*>(&p.rules) : &p.settings;
        bool opened = false, pausedInside = false, f3Ignored = false;
        // Arranged before the key is pressed, because that key click returns only when the dialog
        // has closed. Inside, the findings go into flags: a failing QVERIFY would leave the lambda
        // before accept() and the dialog would stay open.
        whenModal(
            *dialog,
            [&] {
                pausedInside = p.game().state().paused;
                // The main window's keys do nothing while a dialog is open.
                QTest::keyClick(p.window(), Qt::Key_F3);
                f3Ignored = !child<QLabel>(p.mainWindow, "pauseLabel")->isVisible();
                dialog->accept();
            },
            &opened);
        QTest::keyClick(p.window(), Qt::Key(key));
        QVERIFY(opened);
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(pausedInside);
        QVERIFY(f3Ignored);
        QVERIFY(!p.game().state().paused);
    }

    void aboutOpensFromItsMenuItem() {
        ProgramFixture p;
        QVERIFY(p.show());
        bool opened = false;
        whenModal(
            p.about, [&] { p.about.accept(); }, &opened);
        // Triggered through its action, since it has no key to press; the empty shortcut is
        // checked below.
        child<QAction>(p.mainWindow, "aboutAction")->trigger();
        QVERIFY(opened);
        QVERIFY(child<QAction>(p.mainWindow, "aboutAction")->shortcut().isEmpty());
    }

    void f4EndsTheProgramWithStatusZero() {
        ProgramFixture p;
        QVERIFY(p.show());
        // Queued before exec() so that the key arrives once the event loop runs. Should F4 fail to
        // end it, the second timer does so after 5 seconds with status 7, which fails the
        // comparison instead of hanging the test.
        QTimer::singleShot(0, &p.mainWindow, [&] { QTest::keyClick(p.window(), Qt::Key_F4); });
        QTimer::singleShot(5000, &p.mainWindow, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // The dialogs' windows are hidden at this point, the time-up one already made, and the close
    // must end the event loop in spite of them.
    void closingTheWindowEndsTheProgram() {
        ProgramFixture p;
        QVERIFY(p.show());
        QTimer::singleShot(0, &p.mainWindow, [&] { p.mainWindow.close(); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void theCountdownRunsToTheTimeUpDialog() {
        ProgramFixture p;
        QVERIFY(p.show());
        p.mainWindow.setTickPeriod(5);
        p.runDownTo(3);
        QStringList shown;
        // Connected after the window's own slot, and Qt calls slots in the order of connection, so
        // each entry is the figure already counted down: from 3 first 2, then 1. The 0 is read
        // inside the dialog instead.
        connect(child<QTimer>(p.mainWindow, "tick"), &QTimer::timeout, this,
                [&] { shown << child<QLabel>(p.mainWindow, "timeDisplay")->text(); });
        bool opened = false;
        bool tickStopped = false;
        QString shownWhenOver;
        whenModal(
            p.timeUp,
            [&] {
                tickStopped = !child<QTimer>(p.mainWindow, "tick")->isActive();
                shownWhenOver = child<QLabel>(p.mainWindow, "timeDisplay")->text();
                // Back to a full second before the new game starts; at 5 ms the clock could have
                // left 60 before it is read.
                p.mainWindow.setTickPeriod(1000);
                child<widgets::DialogButton>(p.timeUp, "newGameButton")->click();
            },
            &opened);
        QTRY_VERIFY(opened);
        QCOMPARE(shown.mid(0, 2), (QStringList{"2", "1"}));
        QCOMPARE(shownWhenOver, QStringLiteral("0"));
        QVERIFY(tickStopped);
        QTRY_VERIFY(!p.timeUp.isVisible());
        QCOMPARE(child<QLabel>(p.mainWindow, "timeDisplay")->text(), QStringLiteral("60"));
        QVERIFY(child<QTimer>(p.mainWindow, "tick")->isActive());
    }
};

PIROLDA_FORMS_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
