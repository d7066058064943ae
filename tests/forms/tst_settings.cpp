// The settings dialog and the game following it.

#include "GuiTestMain.h"
#include "Program.h"
#include "toolkit/SpinEdit.h"

#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QLineEdit* field(Program& p) {
    return p.Options.SE1->lineEdit();
}

// Opens the settings with F5, runs `act` inside, and expects the dialog closed after it.
bool inSettings(Program& p, std::function<void()> act) {
    bool opened = false;
    // F5 needs the main window active; closing the dialog before hands it back.
    if (!QTest::qWaitForWindowActive(&p.Foform))
        return false;
    whenModal(p.Options, std::move(act), &opened);
    QTest::keyClick(p.window(), Qt::Key_F5);
    return opened && !p.Options.isVisible();
}

void typeIntoField(Program& p, const QString& text) {
    field(p)->setFocus(Qt::TabFocusReason);
    field(p)->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field(p), Qt::Key_Backspace);
    else
        QTest::keyClicks(field(p), text);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void looks() {
        Program p;
        const TOptions& o = p.Options;
        QCOMPARE(o.windowTitle(), QStringLiteral("Beállítások"));
        QCOMPARE(o.size(), QSize(273, 209));
        QCOMPARE(o.minimumSize(), o.maximumSize());
        QCOMPARE(o.pos(), QPoint(249, 213));
        QVERIFY(!(o.windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)));
        QCOMPARE(o.RG1->title(), QStringLiteral("Nyomógombok száma"));
        QCOMPARE(o.RG1->geometry(), QRect(65, 25, 145, 49));
        QCOMPARE(o.RG1->button(0)->text(), QStringLiteral("1"));
        QCOMPARE(o.RG1->button(1)->text(), QStringLiteral("2"));
        o.RG1->layout()->activate();
        QVERIFY(o.RG1->button(0)->x() < o.RG1->button(1)->x()); // two columns, "1" on the left
        QCOMPARE(o.RG1->button(0)->y(), o.RG1->button(1)->y());
        QCOMPARE(o.mode(), game::TwoButtonMode);
        QCOMPARE(o.SE1->geometry(), QRect(105, 105, 65, 22));
        QCOMPARE(o.SE1->text(), QStringLiteral("60"));
        QCOMPARE(o.gameTime(), 60);
        QCOMPARE(o.Label1->text(), QStringLiteral("Játékidő:"));
        QCOMPARE(o.Label1->font().pixelSize(), 16);
        QCOMPARE(o.Label1->pos(), QPoint(25, 105));
        QCOMPARE(o.Label2->text(), QStringLiteral("(10 - 600 sec)"));
        QCOMPARE(o.Label2->font().pixelSize(), 13);
        QCOMPARE(o.Label2->pos(), QPoint(185, 105));
        QCOMPARE(o.BitBtn1->text(), QStringLiteral("OK"));
        QCOMPARE(o.BitBtn1->geometry(), QRect(96, 176, 75, 25));
        QVERIFY(!o.BitBtn1->icon().isNull());
        QVERIFY(o.BitBtn1->isDefault());
    }

    void focusFirstOnTheSelectedItemThenWhereItWasLeft() {
        Program p;
        QVERIFY(p.show());
        QWidget* first = nullptr;
        QWidget* afterTab = nullptr;
        QWidget* afterTwoTabs = nullptr;
        QVERIFY(inSettings(p, [&] {
            first = p.Options.focusWidget();
            QTest::keyClick(p.Options.windowHandle(), Qt::Key_Tab);
            afterTab = p.Options.focusWidget();
            QTest::keyClick(p.Options.windowHandle(), Qt::Key_Tab);
            afterTwoTabs = p.Options.focusWidget();
            QTest::mouseClick(p.Options.BitBtn1, Qt::LeftButton);
        }));
        QCOMPARE(first, p.Options.RG1->button(1));
        QCOMPARE(afterTab, field(p));
        QCOMPARE(afterTwoTabs, p.Options.BitBtn1);

        // Reopened, the focus is back on OK, so Enter closes it at once.
        QWidget* second = nullptr;
        QVERIFY(inSettings(p, [&] {
            second = p.Options.focusWidget();
            QTest::keyClick(p.Options.windowHandle(), Qt::Key_Return);
        }));
        QCOMPARE(second, p.Options.BitBtn1);
    }

    void keysInTheDialog_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter on a radio button") << "radio" << int(Qt::Key_Return) << true;
        QTest::newRow("Enter on OK") << "ok" << int(Qt::Key_Return) << true;
        QTest::newRow("Space on OK") << "ok" << int(Qt::Key_Space) << true;
        QTest::newRow("Enter in the field beeps and stays") << "field" << int(Qt::Key_Return) << false;
        QTest::newRow("Escape does nothing") << "radio" << int(Qt::Key_Escape) << false;
    }
    void keysInTheDialog() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);
        Program p;
        QVERIFY(p.show());
        bool stillOpen = false;
        QVERIFY(inSettings(p, [&] {
            QWidget* target = focus == "radio" ? static_cast<QWidget*>(p.Options.RG1->button(1))
                              : focus == "ok"  ? static_cast<QWidget*>(p.Options.BitBtn1)
                                               : field(p);
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(p.Options.windowHandle(), Qt::Key(key));
            QCoreApplication::processEvents();
            stillOpen = p.Options.isVisible();
            if (stillOpen)
                p.Options.BitBtn1->click();
        }));
        QCOMPARE(stillOpen, !closes);
    }

    void outOfRangeTimeIsCorrectedOnClosing_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("click on OK") << "click";
        QTest::newRow("close by the window system") << "system";
    }
    void outOfRangeTimeIsCorrectedOnClosing() {
        QFETCH(QString, closeBy);
        Program p;
        QVERIFY(p.show());
        int timeleftWhileOpen = 0;
        QVERIFY(inSettings(p, [&] {
            typeIntoField(p, "900");
            timeleftWhileOpen = p.game.state().timeleft;
            if (closeBy == "click")
                QTest::mouseClick(p.Options.BitBtn1, Qt::LeftButton);
            else
                p.Options.close();
        }));
        QCOMPARE(timeleftWhileOpen, 900);
        QCOMPARE(p.Options.SE1->text(), QStringLiteral("600"));
        QCOMPARE(p.game.state().timeleft, 600);
        QCOMPARE(p.Foform.showtime->text(), QStringLiteral("600"));
    }

    void typedValuesReachTheCountdownAtOnce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("timeleft");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("empty reads as one") << "" << 1;
        QTest::newRow("thirty") << "30" << 30;
    }
    void typedValuesReachTheCountdownAtOnce() {
        QFETCH(QString, typed);
        QFETCH(int, timeleft);
        Program p;
        QVERIFY(p.show());
        int seen = -1000;
        bool timeUpOpened = false;
        p.Foform.Timer1->setInterval(5);
        QVERIFY(inSettings(p, [&] {
            typeIntoField(p, typed);
            seen = p.game.state().timeleft;
            // Ticks go on while the dialog is open; a zero must not end the game here.
            QTest::qWait(30);
            timeUpOpened = p.Time.isVisible();
            p.Foform.Timer1->setInterval(TFoform::TickPeriodMs);
            p.Options.BitBtn1->setFocus(Qt::MouseFocusReason);
            p.Options.BitBtn1->click();
        }));
        QCOMPARE(seen, timeleft);
        QVERIFY(!timeUpOpened);
    }

    void anEmptiedFieldStaysEmptyAndPlaysOneSecond() {
        Program p;
        QVERIFY(p.show());
        QVERIFY(inSettings(p, [&] {
            typeIntoField(p, "");
            QTest::mouseClick(p.Options.BitBtn1, Qt::LeftButton);
        }));
        QCOMPARE(p.Options.SE1->text(), QString());
        QCOMPARE(p.Options.gameTime(), 1);
        QCOMPARE(p.Foform.showtime->text(), QStringLiteral("1"));
    }

    void oneButtonModeEmptiesTheTargetAndAnyButtonScores() {
        Program p;
        QVERIFY(p.show());
        QVERIFY(inSettings(p, [&] {
            QTest::mouseClick(p.Options.RG1->button(0), Qt::LeftButton);
            QCOMPARE(p.Options.mode(), game::OneButtonMode); // at once, before closing
            QTest::mouseClick(p.Options.BitBtn1, Qt::LeftButton);
        }));
        QCOMPARE(p.Foform.gomb->caption(), QString());
        p.random.draws = {10, 20};
        p.click(Qt::MiddleButton, p.onTarget());
        QCOMPARE(p.hits(), 1);
        QCOMPARE(p.Foform.gomb->caption(), QString());

        // Back to two buttons: a word is drawn.
        p.random.draws = {0};
        QVERIFY(inSettings(p, [&] {
            QTest::mouseClick(p.Options.RG1->button(1), Qt::LeftButton);
            QTest::mouseClick(p.Options.BitBtn1, Qt::LeftButton);
        }));
        QCOMPARE(p.Foform.gomb->caption(), QStringLiteral("Jobb"));
        QCOMPARE(p.hits(), 0);
    }

    void aShortGameEndsWithItsOwnTime() {
        Program p;
        QVERIFY(p.show());
        QVERIFY(inSettings(p, [&] {
            typeIntoField(p, "3");
            QTest::mouseClick(p.Options.BitBtn1, Qt::LeftButton);
        }));
        QCOMPARE(p.game.state().timeleft, 3);
        QString figure;
        bool opened = false;
        whenModal(
            p.Time,
            [&] {
                figure = p.Time.lblido->text();
                p.Foform.Timer1->setInterval(TFoform::TickPeriodMs);
                p.Time.ujjatek->click();
            },
            &opened);
        QStringList shown;
        connect(p.Foform.Timer1, &QTimer::timeout, this, [&] { shown << p.Foform.showtime->text(); });
        p.Foform.Timer1->setInterval(5);
        QTRY_VERIFY(opened);
        QCOMPARE(shown.mid(0, 2), (QStringList{"2", "1"}));
        QCOMPARE(figure, QStringLiteral("3 sec"));
        QCOMPARE(p.Foform.showtime->text(), QStringLiteral("3"));
    }
};

PIROLDA_GUI_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
