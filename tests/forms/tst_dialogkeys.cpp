// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Enter, Space and Escape in each dialog: the first two press the button with
// the focus, Escape does nothing, and no dialog closes any other way by a key.

#include "GuiTestMain.h"
#include "ProgramFixture.h"

#include <QLineEdit>

class TestDialogKeys : public QObject {
    Q_OBJECT

private slots:
    void keys_data() {
        QTest::addColumn<Window>("dialog");
        QTest::addColumn<QString>("focus"); // empty: where the dialog puts it
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        const auto R = Window::Rules, A = Window::About, S = Window::Settings, T = Window::TimeUp;
        for (const auto& [name, dialog] : {std::pair{"rules", R}, std::pair{"about", A}}) {
            QTest::addRow("%s Enter", name) << dialog << QString() << int(Qt::Key_Return) << true;
            QTest::addRow("%s Space", name) << dialog << QString() << int(Qt::Key_Space) << true;
            QTest::addRow("%s Escape", name) << dialog << QString() << int(Qt::Key_Escape) << false;
        }
        QTest::newRow("settings: Enter on a radio button") << S << "radio" << int(Qt::Key_Return) << true;
        QTest::newRow("settings: Enter on OK") << S << "ok" << int(Qt::Key_Return) << true;
        QTest::newRow("settings: Space on OK") << S << "ok" << int(Qt::Key_Space) << true;
        QTest::newRow("settings: Enter in the field beeps and stays")
            << S << "field" << int(Qt::Key_Return) << false;
        QTest::newRow("settings: Escape does nothing") << S << "radio" << int(Qt::Key_Escape) << false;
        QTest::newRow("time-up: Enter") << T << QString() << int(Qt::Key_Return) << true;
        QTest::newRow("time-up: Space") << T << QString() << int(Qt::Key_Space) << true;
        QTest::newRow("time-up: Escape does nothing") << T << QString() << int(Qt::Key_Escape) << false;
    }
    void keys() {
        QFETCH(Window, dialog);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);
        ProgramFixture p;
        QVERIFY(p.show());
        // A hit first, so that a new game shows.
        p.random.draws = {10, 20, 30};
        p.click(Qt::LeftButton, p.onTarget());
        QCOMPARE(p.hits(), 1);
        QWidget& d = p.form(dialog);
        auto* button =
            child<widgets::DialogButton>(d, dialog == Window::TimeUp ? "newGameButton" : "okButton");
        QWidget* focusAtOpen = nullptr;
        bool stillOpen = false;
        QVERIFY(p.inDialog(dialog, [&] {
            focusAtOpen = d.focusWidget();
            if (!focus.isEmpty()) {
                QWidget* target =
                    focus == "radio" ? static_cast<QWidget*>(child<QRadioButton>(d, "twoButtonMode"))
                    : focus == "ok"  ? static_cast<QWidget*>(button)
                                     : child<widgets::LenientSpinBox>(d, "gameTimeField")->lineEdit();
                target->setFocus(Qt::TabFocusReason);
            }
            QTest::keyClick(d.windowHandle(), Qt::Key(key));
            QCoreApplication::processEvents();
            stillOpen = d.isVisible();
            if (stillOpen)
                button->click();
        }));
        QCOMPARE(stillOpen, !closes);
        if (focus.isEmpty())
            QCOMPARE(focusAtOpen, button);
        // The settings and the time-up dialog start a new game as they close;
        // the rules and About go back to the same one.
        const bool newGame = dialog == Window::Settings || dialog == Window::TimeUp;
        QCOMPARE(p.hits(), newGame ? 0 : 1);
        if (newGame)
            QCOMPARE(child<QLabel>(p.mainWindow, "timeDisplay")->text(), QStringLiteral("60"));
        QVERIFY(child<QTimer>(p.mainWindow, "tick")->isActive());
    }
};

PIROLDA_FORMS_TEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
