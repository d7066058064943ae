// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The time-up dialog: the game time, the hits and the reflex figure, and the
// choice of a new game or the end of the program.

#include "widgets/FixedDialog.h"

#include <memory>

namespace Ui {
class TimeUpDialog;
}

class TimeUpDialog : public widgets::FixedDialog {
    Q_OBJECT

public:
    explicit TimeUpDialog(QWidget* parent);
    ~TimeUpDialog() override;

    // Fills the three figures; the reflex figure is hits per second of game time.
    void showFigures(int gameTime, int hits);

signals:
    void newGameChosen();
    void exitChosen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TimeUpDialog> ui_;
    int reflexSlotWidth_ = 0;
};
