// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/RulesDialog.h"

#include "ui_RulesDialog.h"
#include "widgets/Accessibility.h"
#include "widgets/Fonts.h"

RulesDialog::RulesDialog(QWidget* parent)
    : widgets::FixedDialog(parent, SystemClose::AsDefaultButton), ui_(std::make_unique<Ui::RulesDialog>()) {
    widgets::setupForm(*ui_, *this);
    // It only informs: read whole when it opens, as an alert is.
    widgets::setAccessibleRole(this, QAccessible::AlertMessage);
    // OK is the only control that takes the focus.
    setOpeningFocus(ui_->okButton);
}

RulesDialog::~RulesDialog() = default;
