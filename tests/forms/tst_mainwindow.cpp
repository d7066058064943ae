// The main window: what it shows at start, its menu and keys, and a game
// played through real mouse events.

#include "GuiTestMain.h"
#include "Program.h"
#include "toolkit/Colors.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/SpeedButton.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsTheFiguresAndThePlacedTarget() {
        Program p;
        const TFoform& f = p.Foform;
        QCOMPARE(f.showtime->text(), QStringLiteral("60")); // before the tick can run
        QVERIFY(p.show());
        QCOMPARE(f.windowTitle(), QStringLiteral("Lássuk, mennyire vagy gyors!"));
        QCOMPARE(f.talalatok->text(), QStringLiteral("0"));
        QCOMPARE(f.gomb->geometry(), QRect(200, 100, 40, 30));
        QCOMPARE(f.gomb->caption(), QStringLiteral("Bal"));
        QVERIFY(!f.LblPause->isVisible());
        QVERIFY(f.Timer1->isActive());
        QCOMPARE(f.Timer1->interval(), 1000);
        QCOMPARE(f.Timer1->timerType(), Qt::PreciseTimer);
        QVERIFY(!p.nvjgy.isVisible() && !p.Options.isVisible() && !p.szabalyok.isVisible() &&
                !p.Time.isVisible());
    }

    // The first second begins when the window shows, and showing it again
    // (after minimising, say) does not begin a new one.
    void theTickStartsWhenTheWindowFirstShows() {
        Program p;
        QVERIFY(!p.Foform.Timer1->isActive());
        QVERIFY(p.show());
        QVERIFY(p.Foform.Timer1->isActive());
        QTest::qWait(300);
        p.Foform.hide();
        p.Foform.show();
        QVERIFY(p.Foform.Timer1->remainingTime() < 800);
    }

    void layoutFollowsTheTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Pnl4") << "Pnl4" << QRect(416, 200, 105, 177);
        QTest::newRow("Pnl5") << "Pnl5" << QRect(416, 8, 105, 177);
        QTest::newRow("GB1") << "GB1" << QRect(432, 56, 81, 89);
        QTest::newRow("showtime") << "showtime" << QRect(2, 15, 77, 72);
        QTest::newRow("GB2") << "GB2" << QRect(432, 248, 81, 89);
        QTest::newRow("talalatok") << "talalatok" << QRect(2, 15, 77, 72);
        QTest::newRow("Panel") << "Panel" << QRect(0, 0, 400, 400);
        QTest::newRow("LblPause") << "LblPause" << QRect(152, 160, 108, 37);
    }
    void layoutFollowsTheTable() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Program p;
        const TFoform& f = p.Foform;
        const QHash<QString, QWidget*> controls{
            {"Pnl4", f.Pnl4}, {"Pnl5", f.Pnl5},           {"GB1", f.GB1},     {"showtime", f.showtime},
            {"GB2", f.GB2},   {"talalatok", f.talalatok}, {"Panel", f.Panel}, {"LblPause", f.LblPause}};
        QCOMPARE(controls.value(name)->geometry(), geometry);
    }

    void windowFrameAndLooks() {
        Program p;
        QVERIFY(p.show());
        const TFoform& f = p.Foform;
        QCOMPARE(f.centralWidget()->size(), QSize(521, 400));
        QCOMPARE(f.centralWidget()->y(), f.menuBar()->height());
        QCOMPARE(f.minimumSize(), f.maximumSize()); // cannot be resized
        QCOMPARE(f.pos(), QPoint(144, 102));
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);

        QCOMPARE(f.Panel->palette().color(QPalette::Window), QColor(166, 202, 240));
        QCOMPARE(f.GB1->palette().color(QPalette::Window), toolkit::clGradientInactiveCaption);
        QCOMPARE(f.LblPause->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(f.LblPause->text(), QStringLiteral("PAUSE"));
        QCOMPARE(f.LblPause->font().pixelSize(), 32);
        QCOMPARE(f.showtime->font().pixelSize(), 32);
        QCOMPARE(f.gomb->font().pixelSize(), 11);
        QCOMPARE(f.GB1->title(), QStringLiteral("Hátralevő idő"));
        QCOMPARE(f.GB2->title(), QStringLiteral("Találatok"));
        QCOMPARE(f.Pnl4->caption(), QStringLiteral(" "));

        QCOMPARE(f.Panel->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(f.gomb->cursor().shape(), Qt::PointingHandCursor);
        // The target lies above the pause label, the group boxes above the panels.
        const auto onBoard = f.Panel->children();
        QVERIFY(onBoard.indexOf(f.gomb) > onBoard.indexOf(f.LblPause));
        const auto onClient = f.centralWidget()->children();
        QVERIFY(onClient.indexOf(f.GB1) > onClient.indexOf(f.Pnl5));
        QVERIFY(onClient.indexOf(f.GB2) > onClient.indexOf(f.Pnl4));
    }

    void menuFollowsTheTable() {
        Program p;
        const TFoform& f = p.Foform;
        const auto texts = [](const QList<QAction*>& actions) {
            QStringList out;
            for (const QAction* a : actions)
                out << (a->isSeparator() ? QStringLiteral("-")
                                         : a->text() + u'\t' + a->shortcut().toString());
            return out;
        };
        QCOMPARE(texts(f.menuBar()->actions()), (QStringList{"&Fájl\t", "&Beállítások\t", "&Súgó\t"}));
        QCOMPARE(texts(f.Fjl1->actions()),
                 (QStringList{"Ú&j játék\tF2", "&Szünet\tF3", "-", "&Kilépés\tF4"}));
        QCOMPARE(texts(f.Belltsok1->actions()), (QStringList{"&Játékmenet\tF5"}));
        QCOMPARE(texts(f.Sg1->actions()), (QStringList{"&Játékszabályok\tF1", "-", "&Névjegy\t"}));
    }

    void hitsAndMissesByRealClicks_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("hits");
        QTest::newRow("Bal, left") << "Bal" << Qt::LeftButton << 1;
        QTest::newRow("Bal, right") << "Bal" << Qt::RightButton << 0;
        QTest::newRow("Bal, middle") << "Bal" << Qt::MiddleButton << 0;
        QTest::newRow("Jobb, right") << "Jobb" << Qt::RightButton << 1;
        QTest::newRow("Jobb, left") << "Jobb" << Qt::LeftButton << 0;
    }
    void hitsAndMissesByRealClicks() {
        QFETCH(QString, caption);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, hits);
        Program p;
        QVERIFY(p.show());
        p.Foform.gomb->setCaption(caption);
        p.random.draws = {10, 20, 0};
        p.click(button, p.onTarget());
        QCOMPARE(p.hits(), hits);
        QCOMPARE(p.Foform.gomb->pos(), hits ? QPoint(20, 10) : QPoint(200, 100));
    }

    void aLeftPressOnTheBoardReleasedOnTheTargetDoesNotScore() {
        Program p;
        QVERIFY(p.show());
        QTest::mousePress(p.window(), Qt::LeftButton, {}, p.onBoard());
        QTest::mouseMove(p.window(), p.onTarget());
        QTest::mouseRelease(p.window(), Qt::LeftButton, {}, p.onTarget());
        QCOMPARE(p.hits(), 0);
    }

    void pauseAndResumeByF3() {
        Program p;
        QVERIFY(p.show());
        QTest::keyClick(p.window(), Qt::Key_F3);
        QVERIFY(p.game.state().paused);
        QVERIFY(p.Foform.LblPause->isVisible());
        QCOMPARE(p.Foform.gomb->caption(), QStringLiteral("Pause"));
        // The target stays above the label and can be clicked, to no effect.
        QCOMPARE(p.Foform.Panel->childAt(p.Foform.gomb->geometry().center()), p.Foform.gomb);
        p.click(Qt::LeftButton, p.onTarget());
        QCOMPARE(p.hits(), 0);

        QTest::keyClick(p.window(), Qt::Key_F3);
        QVERIFY(!p.game.state().paused);
        QVERIFY(!p.Foform.LblPause->isVisible());
        QCOMPARE(p.Foform.gomb->caption(), QStringLiteral("Bal"));
    }

    void f2StartsANewGame() {
        Program p;
        QVERIFY(p.show());
        p.random.draws = {10, 20, 30};
        p.click(Qt::LeftButton, p.onTarget());
        QCOMPARE(p.hits(), 1);
        p.game.liveGameTime(12);
        QTest::keyClick(p.window(), Qt::Key_F2);
        QCOMPARE(p.hits(), 0);
        QCOMPARE(p.Foform.showtime->text(), QStringLiteral("60"));
        QCOMPARE(p.game.state().timeleft, 60);
        QVERIFY(p.Foform.Timer1->isActive());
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
        Program p;
        QVERIFY(p.show());
        QDialog* dialog = key == Qt::Key_F1 ? static_cast<QDialog*>(&p.szabalyok) : &p.Options;
        bool opened = false, pausedInside = false, f3Ignored = false;
        whenModal(
            *dialog,
            [&] {
                pausedInside = p.game.state().paused;
                // The main window's keys do nothing while a dialog is open.
                QTest::keyClick(p.window(), Qt::Key_F3);
                f3Ignored = !p.Foform.LblPause->isVisible();
                dialog->accept();
            },
            &opened);
        QTest::keyClick(p.window(), Qt::Key(key));
        QVERIFY(opened);
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(pausedInside);
        QVERIFY(f3Ignored);
        QVERIFY(!p.game.state().paused);
    }

    void aboutOpensFromItsMenuItem() {
        Program p;
        QVERIFY(p.show());
        bool opened = false;
        whenModal(
            p.nvjgy, [&] { p.nvjgy.accept(); }, &opened);
        p.Foform.Nvjegy1->trigger();
        QVERIFY(opened);
        QVERIFY(p.Foform.Nvjegy1->shortcut().isEmpty());
    }

    void f4EndsTheProgramWithStatusZero() {
        Program p;
        QVERIFY(p.show());
        QTimer::singleShot(0, &p.Foform, [&] { QTest::keyClick(p.window(), Qt::Key_F4); });
        QTimer::singleShot(5000, &p.Foform, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void closingTheWindowEndsTheProgram() {
        Program p;
        QVERIFY(p.show());
        QTimer::singleShot(0, &p.Foform, [&] { p.Foform.close(); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void theCountdownRunsToTheTimeUpDialog() {
        Program p;
        QVERIFY(p.show());
        p.Foform.Timer1->setInterval(5);
        p.game.liveGameTime(3);
        QStringList shown;
        connect(p.Foform.Timer1, &QTimer::timeout, this, [&] { shown << p.Foform.showtime->text(); });
        bool opened = false;
        bool tickStopped = false;
        QString shownWhenOver;
        whenModal(
            p.Time,
            [&] {
                tickStopped = !p.Foform.Timer1->isActive();
                shownWhenOver = p.Foform.showtime->text();
                p.Foform.Timer1->setInterval(1000);
                p.Time.ujjatek->click();
            },
            &opened);
        QTRY_VERIFY(opened);
        QCOMPARE(shown.mid(0, 2), (QStringList{"2", "1"}));
        QCOMPARE(shownWhenOver, QStringLiteral("0"));
        QVERIFY(tickStopped);
        QTRY_VERIFY(!p.Time.isVisible());
        QCOMPARE(p.Foform.showtime->text(), QStringLiteral("60"));
        QVERIFY(p.Foform.Timer1->isActive());
    }
};

PIROLDA_GUI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
