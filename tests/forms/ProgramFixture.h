// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The five forms created and wired as the program's entry does, with the
// random source injected so that places and words are known.

#include "GuiTestMain.h"
#include "app/FontSubstitutes.h"
#include "app/Program.h"
#include "forms/AboutDialog.h"
#include "forms/MainWindow.h"
#include "forms/RulesDialog.h"
#include "forms/SettingsDialog.h"
#include "forms/TimeUpDialog.h"
#include "game/FakeView.h"
#include "widgets/AutoSizeLabel.h"
#include "widgets/BevelPanel.h"
#include "widgets/DialogButton.h"
#include "widgets/LenientSpinBox.h"
#include "widgets/ReleaseButton.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

// A control of a form by its objectName; a missing one ends the test run, naming it.
template <class T = QWidget> T* child(QObject& form, const char* objectName) {
    T* found = form.findChild<T*>(QString::fromLatin1(objectName));
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(form.objectName()), T::staticMetaObject.className(),
               objectName);
    return found;
}

// Lays out the rows of a window that is not shown, as showing it would; the
// window's own layout is left alone.
inline void layOutRows(QWidget& window) {
    for (QLayout* layout : window.findChildren<QLayout*>())
        if (layout->parentWidget() != &window)
            layout->activate();
}

// A control's place in its form: a control in a row layout is placed in the
// row's parent, as the form gives the row's place.
inline QPoint placeOf(QWidget& control, QWidget& form) {
    QWidget* reference = control.parentWidget();
    while (reference && reference != &form && reference->layout())
        reference = reference->parentWidget();
    return &control == &form || !reference ? control.pos() : control.mapTo(reference, QPoint());
}

// The five windows, for tables that name one.
enum class Window { Main, TimeUp, Settings, Rules, About };
Q_DECLARE_METATYPE(Window)

struct ProgramFixture {
    // The target starts at top 100, left 200; a word draw of 30 gives "Bal", 0 gives "Jobb".
    explicit ProgramFixture(int wordDraw = 30) : random(firstDraws(wordDraw)) {}

    FakeRandom random;
    app::Program program{random};
    MainWindow& mainWindow = program.mainWindow();
    AboutDialog& about = program.aboutDialog();
    SettingsDialog& settings = program.settingsDialog();
    RulesDialog& rules = program.rulesDialog();
    TimeUpDialog& timeUp = program.timeUpDialog();

    static FakeRandom firstDraws(int wordDraw) {
        FakeRandom r;
        r.draws = {100, 200, wordDraw};
        return r;
    }

    game::Game& game() { return program.game(); }

    bool show() {
        mainWindow.show();
        mainWindow.activateWindow();
        return QTest::qWaitForWindowActive(&mainWindow);
    }

    QWindow* window() const { return mainWindow.windowHandle(); }

    widgets::ReleaseButton* target() { return child<widgets::ReleaseButton>(mainWindow, "target"); }

    // The target's centre in the main window's coordinates.
    QPoint onTarget() { return target()->mapTo(&mainWindow, target()->rect().center()); }
    QPoint onBoard() {
        const QRect place = target()->geometry();
        const QPoint corner = place.bottom() < 380 ? QPoint(5, 395) : QPoint(5, 5);
        return child<widgets::BevelPanel>(mainWindow, "board")->mapTo(&mainWindow, corner);
    }

    void click(Qt::MouseButton button, QPoint at) {
        QTest::mouseMove(window(), at);
        QTest::mouseClick(window(), button, {}, at);
    }

    int hits() { return child<QLabel>(mainWindow, "hitDisplay")->text().toInt(); }

    // Counts the game down by its own tick until `seconds` are left.
    void runDownTo(int seconds) {
        while (game().state().timeleft > seconds)
            game().tick();
    }

    QWidget& form(Window window) {
        switch (window) {
        case Window::Main:
            return mainWindow;
        case Window::TimeUp:
            return timeUp;
        case Window::Settings:
            return settings;
        case Window::Rules:
            return rules;
        case Window::About:
            return about;
        }
        return mainWindow;
    }

    // Plays `hits` hits in one-button mode, lets the time run out, and runs
    // `act` inside the time-up dialog.
    void endGame(int hits, std::function<void()> act, bool* opened);

    // Opens a dialog as the player does (the settings by F5, the rules and
    // About from their menu items, the time-up dialog by letting the time run
    // out), runs `act` inside it, and tells whether it opened and was closed
    // again by then.
    bool inDialog(Window dialog, std::function<void()> act);
};

// Ends every modal window, the innermost first, whatever its own rules for
// closing: a dialog's loop returns, so the test that opened it can end.
inline void closeModalWindows() {
    for (int left = 10; left > 0 && QApplication::activeModalWidget(); --left) {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->hide();
    }
}

// Acts in a modal dialog once it is the active modal window. Set up before the
// call that opens the dialog, since that call returns only when it is closed.
// It polls rather than waits: the dialog's own loop runs above the caller.
// If the dialog does not open within five seconds, `opened` stays false. A
// check that fails inside `act` returns from `act` alone and would leave the
// dialog waiting for ever; then the dialogs are closed, and the test fails at
// once instead of at CTest's time limit.
inline void whenModal(QWidget& dialog, std::function<void()> act, bool* opened = nullptr) {
    auto* poll = new QTimer(&dialog);
    auto* deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(
        poll, &QTimer::timeout, &dialog, [&dialog, poll, deadline, act = std::move(act), opened] {
            // Active too, so that a click moves the focus as it would for a player.
            const bool ready = QApplication::activeModalWidget() == &dialog && dialog.isActiveWindow();
            if (!ready && deadline->elapsed() < 5000)
                return;
            poll->deleteLater();
            delete deadline;
            if (opened)
                *opened = ready;
            if (!ready)
                return;
            act();
            if (QTest::currentTestFailed())
                closeModalWindows();
        });
    poll->start(5);
}

// Opens `dialog` by `open` (its menu item or its key), runs `act` inside it,
// and tells whether it opened and was closed again by then.
inline bool inDialog(QDialog& dialog, const std::function<void()>& open, std::function<void()> act) {
    bool opened = false;
    whenModal(dialog, std::move(act), &opened);
    open();
    return opened && !dialog.isVisible();
}

inline void ProgramFixture::endGame(int hits, std::function<void()> act, bool* opened) {
    child<QRadioButton>(settings, "oneButtonMode")->setChecked(true);
    for (int i = 0; i < hits; ++i) {
        random.draws = {i % 300, i % 300};
        click(Qt::MiddleButton, onTarget());
    }
    // The tick runs fast to the end, and at its normal pace from the new game on.
    whenModal(
        timeUp,
        [this, act = std::move(act)] {
            mainWindow.setTickPeriod(game::TickPeriodMs);
            act();
        },
        opened);
    runDownTo(1);
    mainWindow.setTickPeriod(1);
}

inline bool ProgramFixture::inDialog(Window dialog, std::function<void()> act) {
    switch (dialog) {
    case Window::TimeUp: {
        bool opened = false;
        endGame(0, std::move(act), &opened);
        return QTest::qWaitFor([&] { return opened && !timeUp.isVisible(); }, 10000);
    }
    case Window::Settings:
        // F5 needs the main window active; closing the dialog before hands it back.
        if (!QTest::qWaitForWindowActive(&mainWindow))
            return false;
        return ::inDialog(
            settings, [this] { QTest::keyClick(window(), Qt::Key_F5); }, std::move(act));
    case Window::Rules:
    case Window::About: {
        QAction* item = child<QAction>(mainWindow, dialog == Window::Rules ? "rulesAction" : "aboutAction");
        return ::inDialog(
            static_cast<QDialog&>(form(dialog)), [item] { item->trigger(); }, std::move(act));
    }
    case Window::Main:
        break;
    }
    return false;
}

// The forms are measured in the faces the program puts in place of theirs.
#define PIROLDA_FORMS_TEST_MAIN(TestClass) PIROLDA_GUI_TEST_MAIN_WITH(TestClass, app::registerFontSubstitutes)
