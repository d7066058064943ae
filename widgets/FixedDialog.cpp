// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/FixedDialog.h"

#include "MinimiseGuard.h"
#include "widgets/ScreenFit.h"

#include <QCloseEvent>
#include <QPushButton>

namespace widgets {

FixedDialog::FixedDialog(QWidget* parent, SystemClose systemClose)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), systemClose_(systemClose) {
    setSizeGripEnabled(false);
    new MinimiseGuard(*this);
    setEnabled(false);
}

void FixedDialog::setVisible(bool visible) {
    if (visible == isVisible()) {
        QDialog::setVisible(visible);
        return;
    }
    if (visible) {
        setEnabled(true);
        if (openingFocus_)
            openingFocus_->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
    if (!visible) {
        // Disabling takes the focus away; the next opening gives it back.
        openingFocus_ = focusWidget();
        setEnabled(false);
    }
}

void FixedDialog::setFirstPlace(QPoint place) {
    firstPlace_ = place;
    placeOnScreen(*this, place);
}

void FixedDialog::reject() {
    // Escape and every other cancel path: these dialogs have no cancel.
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    if (systemClose_ == SystemClose::Refuse)
        return;
    for (auto* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            button->click();
            return;
        }
    }
}

} // namespace widgets
