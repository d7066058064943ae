// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The About dialog: the logo, fixed texts and an OK button.

#include "widgets/FixedDialog.h"

#include <memory>

namespace Ui {
class AboutDialog;
}

class AboutDialog : public widgets::FixedDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

private:
    std::unique_ptr<Ui::AboutDialog> ui_;
};
