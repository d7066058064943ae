#include "forms/MainWindow.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/Screens.h"
#include "toolkit/SpeedButton.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QLayout>
#include <QTimer>

MainWindow::MainWindow(int tickPeriodMs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::MainWindow>()) {
    ui_->setupUi(this);
    toolkit::applyFontPixelSizes(*this);
    // The menu bar keeps the desktop's menu font rather than the window's own.
    menuBar()->setFont(QApplication::font("QMenuBar"));
    // Sized by its contents, which also undoes any resizing by the frame.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    toolkit::placeOnScreen(*this, property("firstPlace").toPoint());

    timeDisplay_ = ui_->showtime;
    hitDisplay_ = ui_->talalatok;
    pauseLabel_ = ui_->LblPause;
    target_ = ui_->gomb;
    announcer_ = new toolkit::Announcer(ui_->Panel);

    tick_ = new QTimer(this);
    tick_->setObjectName(QStringLiteral("Timer1"));
    tick_->setTimerType(Qt::PreciseTimer);
    tick_->setInterval(tickPeriodMs);
    connect(tick_, &QTimer::timeout, this, &MainWindow::ticked);

    connect(target_, &toolkit::SpeedButton::mouseUp, this, &MainWindow::targetReleased);
    connect(ui_->jjtkF21, &QAction::triggered, this, &MainWindow::newGameChosen);
    connect(ui_->Pause1, &QAction::triggered, this, [this] {
        emit pauseToggled();
        announcePauseState();
    });
    connect(ui_->Kilps1, &QAction::triggered, this, &MainWindow::exitChosen);
    connect(ui_->Jtkmenet1, &QAction::triggered, this, &MainWindow::settingsChosen);
    connect(ui_->Jtkszablyok1, &QAction::triggered, this, &MainWindow::rulesChosen);
    connect(ui_->Nvjegy1, &QAction::triggered, this, &MainWindow::aboutChosen);
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first second starts when the player can see the game, not while the
    // rest of the program is still being built; showing it again after
    // minimising does not start a new one.
    if (!shown_) {
        shown_ = true;
        tick_->start();
    }
}

// Pausing moves no focus and opens nothing, so a screen reader would not
// notice: it is told the word the player now sees.
void MainWindow::announcePauseState() {
    if (!pauseLabel_->isHidden())
        announcer_->announce(pauseLabel_->text());
    else if (!target_->caption().isEmpty())
        announcer_->announce(target_->caption());
    else
        announcer_->announce(ui_->GB1->title() + QLatin1Char(' ') + timeDisplay_->text());
}

void MainWindow::setTimeDisplay(const QString& text) {
    timeDisplay_->setText(text);
}

void MainWindow::setHitDisplay(const QString& text) {
    hitDisplay_->setText(text);
}

void MainWindow::setPauseLabelVisible(bool visible) {
    pauseLabel_->setVisible(visible);
}

void MainWindow::setTargetCaption(const QString& caption) {
    target_->setCaption(caption);
}

void MainWindow::setTargetSize(QSize size) {
    target_->resize(size);
}

void MainWindow::setTargetPlace(QPoint topLeft) {
    target_->move(topLeft);
}

void MainWindow::setTickRunning(bool running) {
    if (running)
        tick_->start();
    else
        tick_->stop();
}
