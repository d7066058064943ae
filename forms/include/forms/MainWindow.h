// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window: the board with the target, the two displays, the pause
// label, the menu and the one-second tick. It reports what the player does and
// shows what it is told.

#include "forms/TickAim.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>

class QTimer;

namespace Ui {
class MainWindow;
}

namespace widgets {
class Announcer;
} // namespace widgets

class MainWindow : public QMainWindow {
    Q_OBJECT
    // Where the window first opens, set by its form as a dialog form's is.
    Q_PROPERTY(QPoint firstPlace READ firstPlace WRITE setFirstPlace)

public:
    explicit MainWindow(int tickPeriodMs, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setTimeDisplay(const QString& text);
    void setHitDisplay(const QString& text);
    void setPauseLabelVisible(bool visible);
    void setTargetCaption(const QString& caption);
    void setTargetSize(QSize size);
    void setTargetPlace(QPoint topLeft);
    // Starting always begins a fresh period.
    void setTickRunning(bool running);
    // Applies from now, as a fresh period.
    void setTickPeriod(int periodMs);

    void setVisible(bool visible) override;

    [[nodiscard]] QPoint firstPlace() const { return firstPlace_; }
    void setFirstPlace(QPoint place);

signals:
    // The window is on the screen for the first time.
    void firstExposed();
    void ticked();
    void targetReleased(Qt::MouseButton button);
    void newGameChosen();
    void pauseToggled();
    void exitChosen();
    void settingsChosen();
    void rulesChosen();
    void aboutChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void announcePauseState();
    void onTick();
    void armTick(int delayMs);
    [[nodiscard]] double nowMs() const;

    std::unique_ptr<Ui::MainWindow> ui_;
    widgets::Announcer* announcer_;
    QTimer* tick_;
    TickAim tickAim_;
    QElapsedTimer clock_;
    // Counts starts and stops, so a tick can tell that its own work did either.
    unsigned tickRun_ = 0;
    QPoint firstPlace_;
    bool shown_ = false;
    bool tickStarted_ = false;
};
