// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Program.h"

#include "forms/AboutDialog.h"
#include "forms/RulesDialog.h"
#include "forms/SettingsDialog.h"
#include "forms/TimeUpDialog.h"
#include "widgets/ReleaseRouting.h"

#include <QCoreApplication>

namespace app {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The game compares its own words; only what the target shows is translated.
QString shownWord(const std::string& word) {
    if (word == game::LeftWord)
        //: On the target: release the LEFT mouse button on it. A word a child knows; it must fit a 40 × 30 px
        //: button.
        return QCoreApplication::translate("Target", "Bal");
    if (word == game::RightWord)
        //: On the target: release the RIGHT mouse button on it. A word a child knows; it must fit a 40 × 30
        //: px button.
        return QCoreApplication::translate("Target", "Jobb");
    if (word == game::PauseCaption)
        //: On the target while the game is paused (F3). It must fit a 40 × 30 px button.
        return QCoreApplication::translate("Target", "Pause");
    return text(word);
}

void exitProgram() {
    // exit(), not quit(): quit() asks every window to close, and the time-up dialog refuses.
    QCoreApplication::exit(0);
}

} // namespace

Program::Program(game::RandomSource& random)
    : mainWindow_(game::TickPeriodMs), settingsReader_(*this), game_(*this, settingsReader_, random) {
    // The game starts while the main window is the only form.
    game_.startUp();
    connectMainWindow();
}

Program::~Program() = default;

void Program::show() {
    // The window maps without waiting for the dialogs. Nothing reaches a dialog
    // before it exists: every way to one goes through createDialogs().
    QObject::connect(
        &mainWindow_, &MainWindow::firstExposed, &mainWindow_, [this] { createDialogs(); },
        Qt::QueuedConnection);
    mainWindow_.show();
    // As after each dialog: where no window manager gives the new window the
    // keyboard, F2, F3 and the menu keys would wait for the first click. Qt
    // hands it over once the window is mapped.
    mainWindow_.activateWindow();
}

void Program::createDialogs() {
    if (about_)
        return;
    about_ = new AboutDialog(&mainWindow_);
    settings_ = new SettingsDialog(&mainWindow_);
    settings_->configure(game::StartButtonCount == game::ButtonCount::One ? 1 : 2, game::MinGameTime,
                         game::MaxGameTime, game::GameTimeStep, game::StartTime);
    rules_ = new RulesDialog(&mainWindow_);
    timeUp_ = new TimeUpDialog(&mainWindow_);
    QObject::connect(timeUp_, &TimeUpDialog::newGameChosen, timeUp_, [this] { game_.newGame(); });
    QObject::connect(timeUp_, &TimeUpDialog::exitChosen, timeUp_, &exitProgram);
    // The time-up dialog opens on the last second, not when the player asks.
    timeUp_->prepareWindow();
}

void Program::connectMainWindow() {
    QObject::connect(&mainWindow_, &MainWindow::ticked, &mainWindow_, [this] { game_.tick(); });
    QObject::connect(&mainWindow_, &MainWindow::targetReleased, &mainWindow_, [this](Qt::MouseButton button) {
        switch (button) {
        case Qt::LeftButton:
            game_.release(game::MouseButton::Left);
            break;
        case Qt::RightButton:
            game_.release(game::MouseButton::Right);
            break;
        case Qt::MiddleButton:
            game_.release(game::MouseButton::Middle);
            break;
        default:
            break; // the extra buttons of some mice are not part of the game
        }
    });
    QObject::connect(&mainWindow_, &MainWindow::newGameChosen, &mainWindow_, [this] { game_.newGame(); });
    QObject::connect(&mainWindow_, &MainWindow::pauseToggled, &mainWindow_, [this] { game_.pauseToggle(); });
    QObject::connect(&mainWindow_, &MainWindow::exitChosen, &mainWindow_, &exitProgram);
    QObject::connect(&mainWindow_, &MainWindow::settingsChosen, &mainWindow_,
                     [this] { game_.settingsCommand(); });
    QObject::connect(&mainWindow_, &MainWindow::rulesChosen, &mainWindow_, [this] { game_.rules(); });
    QObject::connect(&mainWindow_, &MainWindow::aboutChosen, &mainWindow_, [this] { game_.about(); });
}

void Program::openModal(QDialog& dialog) {
    widgets::execModal(dialog);
    // The keys F1 to F5 belong to the main window; without a window manager
    // nothing would hand the focus back once the dialog has gone.
    mainWindow_.activateWindow();
}

void Program::setTimeDisplay(const std::string& s) {
    mainWindow_.setTimeDisplay(text(s));
}

void Program::setHitDisplay(const std::string& s) {
    mainWindow_.setHitDisplay(text(s));
}

void Program::setPauseLabelVisible(bool visible) {
    mainWindow_.setPauseLabelVisible(visible);
}

void Program::setTargetCaption(const std::string& caption) {
    mainWindow_.setTargetCaption(shownWord(caption));
}

void Program::setTargetSize(int width, int height) {
    mainWindow_.setTargetSize({width, height});
}

void Program::setTargetPlace(int left, int top) {
    mainWindow_.setTargetPlace({left, top});
}

void Program::setTickEnabled(bool enabled) {
    mainWindow_.setTickRunning(enabled);
}

void Program::openTimeUpDialog() {
    createDialogs();
    // A left button held on the target is released first, and that hit counts in the figures.
    widgets::endMouseHold();
    const game::TimeUpFigures figures = game_.timeUpFigures();
    timeUp_->showFigures(figures.gameTime, figures.hits);
    openModal(*timeUp_);
}

void Program::openSettingsDialog() {
    createDialogs();
    openModal(*settings_);
}

void Program::openRulesDialog() {
    createDialogs();
    openModal(*rules_);
}

void Program::openAboutDialog() {
    createDialogs();
    openModal(*about_);
}

game::ButtonCount Program::SettingsReader::buttonCount() const {
    return program_.settingsDialog().buttonCount() == 1 ? game::ButtonCount::One : game::ButtonCount::Two;
}

int Program::SettingsReader::gameTime() const {
    return program_.settingsDialog().gameTime();
}

} // namespace app
