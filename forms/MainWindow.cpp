// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/MainWindow.h"

#include "ui_MainWindow.h"
#include "widgets/Accessibility.h"
#include "widgets/AutoSizeLabel.h"
#include "widgets/Fonts.h"
#include "widgets/ReleaseButton.h"
#include "widgets/ReleaseRouting.h"
#include "widgets/ScreenFit.h"

#include <QLayout>
#include <QTimer>
#include <QWindow>

MainWindow::MainWindow(int tickPeriodMs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::MainWindow>()), tickAim_(tickPeriodMs) {
    widgets::setupForm(*ui_, *this);
    // Sized by its contents, which also undoes any resizing by the frame.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Centred, a new figure starts at a fraction of a pixel, and with the
    // desktop's usual light hinting each fraction is a glyph image of its own
    // to render: that made every second's repaint slow and uneven. Full hinting
    // puts the glyphs on whole pixels, so the ten digits are rendered once.
    for (QLabel* display : {ui_->timeDisplay, ui_->hitDisplay}) {
        QFont font = display->font();
        font.setHintingPreference(QFont::PreferFullHinting);
        display->setFont(font);
    }
    announcer_ = new widgets::Announcer(ui_->board);
    // The target acts on releases by the board's rule, not by Qt's grab.
    widgets::ReleaseRouting::install(*this);

    tick_ = new QTimer(this);
    tick_->setObjectName(QStringLiteral("tick"));
    tick_->setTimerType(Qt::PreciseTimer);
    connect(tick_, &QTimer::timeout, this, &MainWindow::onTick);
    clock_.start();

    connect(ui_->target, &widgets::ReleaseButton::mouseUp, this, &MainWindow::targetReleased);
    connect(ui_->newGameAction, &QAction::triggered, this, &MainWindow::newGameChosen);
    connect(ui_->pauseAction, &QAction::triggered, this, [this] {
        emit pauseToggled();
        announcePauseState();
    });
    connect(ui_->exitAction, &QAction::triggered, this, &MainWindow::exitChosen);
    connect(ui_->settingsAction, &QAction::triggered, this, &MainWindow::settingsChosen);
    connect(ui_->rulesAction, &QAction::triggered, this, &MainWindow::rulesChosen);
    connect(ui_->aboutAction, &QAction::triggered, this, &MainWindow::aboutChosen);
}

MainWindow::~MainWindow() = default;

void MainWindow::setFirstPlace(QPoint place) {
    firstPlace_ = place;
    widgets::placeOnScreen(*this, place);
}

// The first second starts where the player sees the game begin: as the window
// goes to the screen. Its native window's show event comes after the work of
// polishing and laying out, just before the request to map it, so that is the
// closest point the program can reach. Showing the window again after
// minimising starts no new second.
void MainWindow::setVisible(bool visible) {
    if (visible && !shown_) {
        shown_ = true;
        create();
        windowHandle()->installEventFilter(this);
    }
    QMainWindow::setVisible(visible);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Show && !tickStarted_) {
            tickStarted_ = true;
            setTickRunning(true);
        } else if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
            windowHandle()->removeEventFilter(this);
            emit firstExposed();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

double MainWindow::nowMs() const {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e6;
}

void MainWindow::armTick(int delayMs) {
    tick_->start(delayMs);
}

void MainWindow::onTick() {
    const unsigned run = tickRun_;
    emit ticked();
    // A tick that ended the game, or began a new one, has started or stopped
    // the timer itself.
    if (run == tickRun_ && tick_->isActive())
        armTick(tickAim_.ticked(nowMs()));
}

// Pausing moves no focus and opens nothing, so a screen reader would not
// notice: it is told the word the player now sees.
void MainWindow::announcePauseState() {
    if (!ui_->pauseLabel->isHidden())
        announcer_->announce(ui_->pauseLabel->text());
    else if (!ui_->target->caption().isEmpty())
        announcer_->announce(ui_->target->caption());
    else
        announcer_->announce(ui_->timeBox->title() + QLatin1Char(' ') + ui_->timeDisplay->text());
}

// Drawn at once rather than on the next pass of the event loop, so the tick
// knows when its figure went to the screen.
void MainWindow::setTimeDisplay(const QString& text) {
    ui_->timeDisplay->setText(text);
    ui_->timeDisplay->repaint();
}

void MainWindow::setHitDisplay(const QString& text) {
    ui_->hitDisplay->setText(text);
}

void MainWindow::setPauseLabelVisible(bool visible) {
    ui_->pauseLabel->setVisible(visible);
}

void MainWindow::setTargetCaption(const QString& caption) {
    ui_->target->setCaption(caption);
}

void MainWindow::setTargetSize(QSize size) {
    ui_->target->resize(size);
}

void MainWindow::setTargetPlace(QPoint topLeft) {
    ui_->target->move(topLeft);
}

void MainWindow::setTickRunning(bool running) {
    ++tickRun_;
    if (running)
        armTick(tickAim_.start(nowMs()));
    else
        tick_->stop();
}

void MainWindow::setTickPeriod(int periodMs) {
    tickAim_.setPeriod(periodMs);
    if (tick_->isActive())
        setTickRunning(true);
}
