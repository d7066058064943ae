// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/SettingsDialog.h"

#include "ui_SettingsDialog.h"
#include "widgets/Fonts.h"

#include <QRadioButton>

SettingsDialog::SettingsDialog(QWidget* parent)
    : widgets::FixedDialog(parent, SystemClose::AsDefaultButton),
      ui_(std::make_unique<Ui::SettingsDialog>()) {
    widgets::setupForm(*ui_, *this);
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::configure(int buttonCount, int minGameTime, int maxGameTime, int gameTimeStep,
                               int gameTime) {
    QRadioButton* selected = buttonCount == 1 ? ui_->oneButtonMode : ui_->twoButtonMode;
    selected->setChecked(true);
    ui_->gameTimeField->configure(minGameTime, maxGameTime, gameTimeStep, gameTime);
    // At the first opening the focus is on the selected radio button; later it
    // stays wherever it was when the dialog closed.
    setOpeningFocus(selected);
}

void SettingsDialog::done(int result) {
    ui_->gameTimeField->correct();
    FixedDialog::done(result);
}

int SettingsDialog::buttonCount() const {
    return ui_->oneButtonMode->isChecked() ? 1 : 2;
}

int SettingsDialog::gameTime() const {
    return ui_->gameTimeField->value();
}
