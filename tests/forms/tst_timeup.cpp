// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The time-up dialog: its figures, its keys and buttons, and where it opens.

#include "GuiTestMain.h"
#include "ProgramFixture.h"
#include "widgets/AutoSizeLabel.h"
#include "widgets/DialogButton.h"
#include "widgets/LenientSpinBox.h"
#include "widgets/ReleaseButton.h"

#include <QEventLoop>
#include <QLocale>

class TestTimeUp : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void figures_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("reflex");
        QTest::newRow("no hits, point") << "C" << 0 << "0.0";
        QTest::newRow("no hits, comma") << "hu_HU" << 0 << "0,0";
        QTest::newRow("37 hits, point") << "C" << 37 << "0.6";
        QTest::newRow("37 hits, comma") << "hu_HU" << 37 << "0,6";
        QTest::newRow("15 hits go up") << "hu_HU" << 15 << "0,3";
        QTest::newRow("150 hits") << "C" << 150 << "2.5";
    }
    void figures() {
        QFETCH(QString, locale);
        QFETCH(int, hits);
        QFETCH(QString, reflex);
        QLocale::setDefault(QLocale(locale));
        ProgramFixture p;
        QVERIFY(p.show());
        QStringList seen;
        bool opened = false;
        p.endGame(
            hits,
            [&] {
                seen << child<widgets::AutoSizeLabel>(p.timeUp, "gameTimeFigure")->text()
                     << child<widgets::AutoSizeLabel>(p.timeUp, "hitsFigure")->text()
                     << child<widgets::AutoSizeLabel>(p.timeUp, "reflexFigure")->text();
                child<widgets::DialogButton>(p.timeUp, "newGameButton")->click();
            },
            &opened);
        QTRY_VERIFY(opened);
        QCOMPARE(seen, (QStringList{"60 sec", QString::number(hits) + " db", reflex}));
    }

    // Plain buttons: no check mark, and neither is the default, so Enter acts
    // on the one with the focus.
    void buttonsAreNeitherDefaultNorMarked() {
        ProgramFixture p;
        for (const char* name : {"newGameButton", "exitButton"}) {
            QVERIFY(child<widgets::DialogButton>(p.timeUp, name)->icon().isNull());
            QVERIFY(!child<widgets::DialogButton>(p.timeUp, name)->isDefault());
        }
    }

    void aCloseByTheWindowSystemIsRefused() {
        ProgramFixture p;
        QVERIFY(p.show());
        bool opened = false, refused = false;
        p.endGame(
            0,
            [&] {
                p.timeUp.close();
                refused = p.timeUp.isVisible();
                child<widgets::DialogButton>(p.timeUp, "newGameButton")->click();
            },
            &opened);
        QTRY_VERIFY(opened);
        QVERIFY(refused);
    }

    void exitButtonEndsTheProgram() {
        ProgramFixture p;
        QVERIFY(p.show());
        bool opened = false;
        // The program's own loop: exit() ends it, and it is made ready to run again.
        QTimer::singleShot(0, &p.mainWindow, [&] {
            p.endGame(
                0, [&] { child<widgets::DialogButton>(p.timeUp, "exitButton")->click(); }, &opened);
        });
        QTimer::singleShot(10000, &p.mainWindow, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(opened);
        QVERIFY(!p.timeUp.isVisible());
    }

    void reopensWhereItWasLastClosed() {
        ProgramFixture p;
        QVERIFY(p.show());
        QPoint first;
        bool opened = false;
        p.endGame(
            0,
            [&] {
                first = p.timeUp.pos();
                p.timeUp.move(300, 220);
                child<widgets::DialogButton>(p.timeUp, "newGameButton")->click();
            },
            &opened);
        QTRY_VERIFY(opened);
        QCOMPARE(first, QPoint(181, 151));
        QPoint second;
        opened = false;
        p.endGame(
            0,
            [&] {
                second = p.timeUp.pos();
                child<widgets::DialogButton>(p.timeUp, "newGameButton")->click();
            },
            &opened);
        QTRY_VERIFY(opened);
        QCOMPARE(second, QPoint(300, 220));
    }

    // The left button held on the target when time runs out: the target gets
    // its release as the dialog opens, and the hit counts in the figures.
    void aHeldLeftButtonScoresBeforeTheDialogShows() {
        ProgramFixture p;
        QVERIFY(p.show());
        const QPoint held = p.onTarget();
        QTest::mouseMove(p.window(), held);
        QTest::mousePress(p.window(), Qt::LeftButton, {}, held);
        p.random.draws = {10, 20, 30};
        QString hitsShown;
        bool opened = false;
        whenModal(
            p.timeUp,
            [&] {
                hitsShown = child<widgets::AutoSizeLabel>(p.timeUp, "hitsFigure")->text();
                p.mainWindow.setTickPeriod(1000);
                child<widgets::DialogButton>(p.timeUp, "newGameButton")->click();
            },
            &opened);
        p.runDownTo(1);
        p.mainWindow.setTickPeriod(1);
        QTRY_VERIFY(opened);
        QCOMPARE(hitsShown, QStringLiteral("1 db"));
        // The real release comes after the dialog, where the target no longer is.
        QTest::mouseRelease(p.window(), Qt::LeftButton, {}, held);
        QCOMPARE(p.hits(), 0);
    }
};

PIROLDA_FORMS_TEST_MAIN(TestTimeUp)
#include "tst_timeup.moc"
