// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rules dialog: fixed texts and an OK button.

#include "widgets/FixedDialog.h"

#include <memory>

namespace Ui {
class RulesDialog;
}

class RulesDialog : public widgets::FixedDialog {
    Q_OBJECT

public:
    explicit RulesDialog(QWidget* parent);
    ~RulesDialog() override;

private:
    std::unique_ptr<Ui::RulesDialog> ui_;
};
