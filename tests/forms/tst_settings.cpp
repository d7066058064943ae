// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings dialog and the game following it.

#include "GuiTestMain.h"
#include "ProgramFixture.h"

#include "widgets/LenientSpinBox.h"
#include <QSignalSpy>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QLineEdit* field(ProgramFixture& p) {
    return child<widgets::LenientSpinBox>(p.settings, "gameTimeField")->lineEdit();
}

void typeIntoField(ProgramFixture& p, const QString& text) {
    field(p)->setFocus(Qt::TabFocusReason);
    field(p)->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field(p), Qt::Key_Backspace);
    else
        QTest::keyClicks(field(p), text);
}

// A player's click on a radio button lands on its circle or its label, where its style takes clicks;
// the widget's centre may lie outside that (in Qt 6.11's style it does, by a pixel).
void clickRadio(QRadioButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect area = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
    QVERIFY2(!area.isEmpty(), qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton, {}, area.center());
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // The dialog starts with two buttons and 60 seconds; "1" and "2" side by side.
    void startValues() {
        ProgramFixture p;
        SettingsDialog& o = p.settings;
        QCOMPARE(o.buttonCount(), 2);
        QVERIFY(child<QRadioButton>(o, "twoButtonMode")->isChecked());
        QCOMPARE(child<widgets::LenientSpinBox>(o, "gameTimeField")->text(), QStringLiteral("60"));
        QCOMPARE(o.gameTime(), 60);
        layOutRows(o);
        QVERIFY(child<QRadioButton>(o, "oneButtonMode")->x() < child<QRadioButton>(o, "twoButtonMode")->x());
        QCOMPARE(child<QRadioButton>(o, "oneButtonMode")->y(), child<QRadioButton>(o, "twoButtonMode")->y());
    }

    void focusFirstOnTheSelectedItemThenWhereItWasLeft() {
        ProgramFixture p;
        QVERIFY(p.show());
        QWidget* first = nullptr;
        QWidget* afterTab = nullptr;
        QWidget* afterTwoTabs = nullptr;
        QVERIFY(p.inDialog(Window::Settings, [&] {
            first = p.settings.focusWidget();
            QTest::keyClick(p.settings.windowHandle(), Qt::Key_Tab);
            afterTab = p.settings.focusWidget();
            QTest::keyClick(p.settings.windowHandle(), Qt::Key_Tab);
            afterTwoTabs = p.settings.focusWidget();
            QTest::mouseClick(child<widgets::DialogButton>(p.settings, "okButton"), Qt::LeftButton);
        }));
        QCOMPARE(first, child<QRadioButton>(p.settings, "twoButtonMode"));
        QCOMPARE(afterTab, field(p));
        QCOMPARE(afterTwoTabs, child<widgets::DialogButton>(p.settings, "okButton"));

        // Reopened, the focus is back on OK, so Enter closes it at once.
        QWidget* second = nullptr;
        QVERIFY(p.inDialog(Window::Settings, [&] {
            second = p.settings.focusWidget();
            QTest::keyClick(p.settings.windowHandle(), Qt::Key_Return);
        }));
        QCOMPARE(second, child<widgets::DialogButton>(p.settings, "okButton"));
    }

    void outOfRangeTimeIsCorrectedOnClosing_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("click on OK") << "click";
        QTest::newRow("close by the window system") << "system";
    }
    void outOfRangeTimeIsCorrectedOnClosing() {
        QFETCH(QString, closeBy);
        ProgramFixture p;
        QVERIFY(p.show());
        QVERIFY(p.inDialog(Window::Settings, [&] {
            typeIntoField(p, "900");
            if (closeBy == "click")
                QTest::mouseClick(child<widgets::DialogButton>(p.settings, "okButton"), Qt::LeftButton);
            else
                p.settings.close();
        }));
        QCOMPARE(child<widgets::LenientSpinBox>(p.settings, "gameTimeField")->text(), QStringLiteral("600"));
        QCOMPARE(p.game().state().timeleft, 600);
        QCOMPARE(child<QLabel>(p.mainWindow, "timeDisplay")->text(), QStringLiteral("600"));
    }

    // The game is paused while the settings are open, whatever is typed, and
    // takes the corrected game time once they close.
    void typedValuesTakeEffectOnClosing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("timeleft");
        QTest::newRow("zero, corrected to one") << "0" << 1;
        QTest::newRow("negative, corrected to one") << "-5" << 1;
        QTest::newRow("empty reads as one") << "" << 1;
        QTest::newRow("thirty") << "30" << 30;
    }
    void typedValuesTakeEffectOnClosing() {
        QFETCH(QString, typed);
        QFETCH(int, timeleft);
        ProgramFixture p;
        QVERIFY(p.show());
        int seen = -1000;
        bool timeUpOpened = false;
        p.mainWindow.setTickPeriod(5);
        QVERIFY(p.inDialog(Window::Settings, [&] {
            typeIntoField(p, typed);
            seen = p.game().state().timeleft;
            // Ticks go on while the dialog is open; they must neither count nor end the game here.
            QSignalSpy ticks(child<QTimer>(p.mainWindow, "tick"), &QTimer::timeout);
            QTRY_VERIFY(ticks.count() >= 5);
            timeUpOpened = p.timeUp.isVisible();
            p.mainWindow.setTickPeriod(game::TickPeriodMs);
            child<widgets::DialogButton>(p.settings, "okButton")->setFocus(Qt::MouseFocusReason);
            child<widgets::DialogButton>(p.settings, "okButton")->click();
        }));
        QCOMPARE(seen, 60);
        QVERIFY(!timeUpOpened);
        QCOMPARE(p.game().state().timeleft, timeleft);
    }

    void anEmptiedFieldStaysEmptyAndPlaysOneSecond() {
        ProgramFixture p;
        QVERIFY(p.show());
        QVERIFY(p.inDialog(Window::Settings, [&] {
            typeIntoField(p, "");
            QTest::mouseClick(child<widgets::DialogButton>(p.settings, "okButton"), Qt::LeftButton);
        }));
        QCOMPARE(child<widgets::LenientSpinBox>(p.settings, "gameTimeField")->text(), QString());
        QCOMPARE(p.settings.gameTime(), 1);
        QCOMPARE(child<QLabel>(p.mainWindow, "timeDisplay")->text(), QStringLiteral("1"));
    }

    void oneButtonModeEmptiesTheTargetAndAnyButtonScores() {
        ProgramFixture p;
        QVERIFY(p.show());
        QVERIFY(p.inDialog(Window::Settings, [&] {
            clickRadio(child<QRadioButton>(p.settings, "oneButtonMode"));
            QCOMPARE(p.settings.buttonCount(), 1); // at once, before closing
            QTest::mouseClick(child<widgets::DialogButton>(p.settings, "okButton"), Qt::LeftButton);
        }));
        QCOMPARE(child<widgets::ReleaseButton>(p.mainWindow, "target")->caption(), QString());
        p.random.draws = {10, 20};
        p.click(Qt::MiddleButton, p.onTarget());
        QCOMPARE(p.hits(), 1);
        QCOMPARE(child<widgets::ReleaseButton>(p.mainWindow, "target")->caption(), QString());

        // Back to two buttons: a word is drawn.
        p.random.draws = {0};
        QVERIFY(p.inDialog(Window::Settings, [&] {
            clickRadio(child<QRadioButton>(p.settings, "twoButtonMode"));
            QTest::mouseClick(child<widgets::DialogButton>(p.settings, "okButton"), Qt::LeftButton);
        }));
        QCOMPARE(child<widgets::ReleaseButton>(p.mainWindow, "target")->caption(), QStringLiteral("Jobb"));
        QCOMPARE(p.hits(), 0);
    }

    void aShortGameEndsWithItsOwnTime() {
        ProgramFixture p;
        QVERIFY(p.show());
        QVERIFY(p.inDialog(Window::Settings, [&] {
            typeIntoField(p, "3");
            QTest::mouseClick(child<widgets::DialogButton>(p.settings, "okButton"), Qt::LeftButton);
        }));
        QCOMPARE(p.game().state().timeleft, 3);
        QString figure;
        bool opened = false;
        whenModal(
            p.timeUp,
            [&] {
                figure = child<widgets::AutoSizeLabel>(p.timeUp, "gameTimeFigure")->text();
                p.mainWindow.setTickPeriod(game::TickPeriodMs);
                child<widgets::DialogButton>(p.timeUp, "newGameButton")->click();
            },
            &opened);
        QStringList shown;
        connect(child<QTimer>(p.mainWindow, "tick"), &QTimer::timeout, this,
                [&] { shown << child<QLabel>(p.mainWindow, "timeDisplay")->text(); });
        p.mainWindow.setTickPeriod(5);
        QTRY_VERIFY(opened);
        QCOMPARE(shown.mid(0, 2), (QStringList{"2", "1"}));
        QCOMPARE(figure, QStringLiteral("3 sec"));
        QCOMPARE(child<QLabel>(p.mainWindow, "timeDisplay")->text(), QStringLiteral("3"));
    }

    // The dialogs live for the whole run and stay on the accessibility bus
    // while hidden: there their controls do nothing, whatever is asked of them.
    void hiddenControlsDoNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("settingsOpenedBefore");
        for (const bool opened : {false, true})
            for (const char* control :
                 {"newGameButton", "exitButton", "oneButtonMode", "upButton", "downButton", "gameTimeField"})
                QTest::addRow("%s%s", control, opened ? ", the settings opened before" : "")
                    << control << opened;
    }
    void hiddenControlsDoNothing() {
        QFETCH(QString, control);
        QFETCH(bool, settingsOpenedBefore);
        ProgramFixture p;
        QVERIFY(p.show());
        p.random.draws = {30}; // "Bal" after the settings
        if (settingsOpenedBefore)
            QVERIFY(p.inDialog(Window::Settings,
                               [&] { child<widgets::DialogButton>(p.settings, "okButton")->click(); }));
        p.random.draws = {10, 20, 30};
        p.click(Qt::LeftButton, p.onTarget());
        QCOMPARE(p.hits(), 1);
        QSignalSpy newGames(&p.timeUp, &TimeUpDialog::newGameChosen);
        QSignalSpy exits(&p.timeUp, &TimeUpDialog::exitChosen);
        auto* spin = child<widgets::LenientSpinBox>(p.settings, "gameTimeField");
        QWidget* widget = control == "upButton"        ? spin->upButton()
                          : control == "downButton"    ? spin->downButton()
                          : control == "gameTimeField" ? spin->lineEdit()
                          : control.endsWith("Mode")
                              ? static_cast<QWidget*>(child<QRadioButton>(p.settings, qPrintable(control)))
                              : child<widgets::DialogButton>(p.timeUp, qPrintable(control));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        if (QAccessibleValueInterface* value = accessible->valueInterface())
            value->setCurrentValue(2);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        for (const QString& name :
             {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
              QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()})
            actions->doAction(name);
        // A button pressed this way looks down at once and clicks 100 ms later.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QVERIFY(!button->isDown());
        QCoreApplication::processEvents();

        QCOMPARE(newGames.count(), 0);
        QCOMPARE(exits.count(), 0);
        QCOMPARE(p.hits(), 1);
        QCOMPARE(p.settings.buttonCount(), 2);
        QCOMPARE(spin->text(), QStringLiteral("60"));
        QVERIFY(p.game().state().timeleft > 2);
    }
};

PIROLDA_FORMS_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
