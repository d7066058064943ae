// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/AboutDialog.h"

#include "ui_AboutDialog.h"
#include "widgets/Accessibility.h"
#include "widgets/Fonts.h"

AboutDialog::AboutDialog(QWidget* parent)
    : widgets::FixedDialog(parent, SystemClose::AsDefaultButton), ui_(std::make_unique<Ui::AboutDialog>()) {
    widgets::setupForm(*ui_, *this);
    // The version is the one in project(); the form says how it is written.
    ui_->versionLabel->setText(ui_->versionLabel->text().arg(QStringLiteral(PIROLDA_VERSION)));
    // It only informs: read whole when it opens, as an alert is.
    widgets::setAccessibleRole(this, QAccessible::AlertMessage);
    // OK is the only control that takes the focus.
    setOpeningFocus(ui_->okButton);
}

AboutDialog::~AboutDialog() = default;
