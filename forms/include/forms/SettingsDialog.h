// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings dialog: how many mouse buttons the game uses and how long a
// game lasts. Its controls are the only place the settings live.

#include "widgets/FixedDialog.h"

#include <memory>

namespace Ui {
class SettingsDialog;
}

class SettingsDialog : public widgets::FixedDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent);
    ~SettingsDialog() override;

    // The values a new dialog starts with; reports no edit.
    void configure(int buttonCount, int minGameTime, int maxGameTime, int gameTimeStep, int gameTime);

    // The number of mouse buttons chosen: 1 or 2.
    [[nodiscard]] int buttonCount() const;
    // The game-time field's value in seconds.
    [[nodiscard]] int gameTime() const;

    // However the dialog closes (OK pressed through assistive technology never
    // takes the focus from the field), the game time it leaves is in range,
    // as when the focus leaves the field.
    void done(int result) override;

private:
    std::unique_ptr<Ui::SettingsDialog> ui_;
};
