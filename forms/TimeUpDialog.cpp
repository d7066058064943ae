// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/TimeUpDialog.h"

#include "ui_TimeUpDialog.h"
#include "widgets/Accessibility.h"
#include "widgets/ClickGuard.h"
#include "widgets/Fonts.h"
#include "widgets/HeldKeyGuard.h"
#include "widgets/NumberText.h"

#include <QLocale>

#include <algorithm>

TimeUpDialog::TimeUpDialog(QWidget* parent)
    : widgets::FixedDialog(parent, SystemClose::Refuse), ui_(std::make_unique<Ui::TimeUpDialog>()) {
    widgets::setupForm(*ui_, *this);
    reflexSlotWidth_ = ui_->reflexFigure->minimumWidth();
    // It only informs: read whole when it opens, as an alert is.
    widgets::setAccessibleRole(this, QAccessible::AlertMessage);
    connect(ui_->newGameButton, &QPushButton::clicked, this, [this] {
        emit newGameChosen();
        accept();
    });
    // The program ends; the dialog closes with it.
    connect(ui_->exitButton, &QPushButton::clicked, this, [this] {
        emit exitChosen();
        done(QDialog::Rejected);
    });
    // It opens under a player who may still be clicking on the board, or holding a key.
    new widgets::ClickGuard(*this);
    new widgets::HeldKeyGuard(*this);
}

TimeUpDialog::~TimeUpDialog() = default;

void TimeUpDialog::showFigures(int gameTime, int hits) {
    //: The game's length: %1 seconds.
    ui_->gameTimeFigure->setText(tr("%1 sec").arg(gameTime));
    //: The number of hits, %1; "db" is Hungarian for "pieces".
    ui_->hitsFigure->setText(tr("%1 db").arg(hits));
    // A game time of 0 has no quotient; it reads 0.0 rather than failing.
    // A minimum width set on a widget overrides what its text needs, so the
    // row would squeeze a wide figure into the form's slot instead of moving
    // the figure and its unit left: the minimum is the wider of the two. A
    // label measures its text at no less than its minimum, hence the reset.
    QLabel* figure = ui_->reflexFigure;
    figure->setMinimumWidth(0);
    ui_->reflexFigure->setText(widgets::formatOneDecimal(hits, gameTime, QLocale().decimalPoint().front()));
    figure->setMinimumWidth(std::max(reflexSlotWidth_, figure->sizeHint().width()));
}

void TimeUpDialog::showEvent(QShowEvent* event) {
    widgets::FixedDialog::showEvent(event);
    // The first button in tab order has the focus at every opening, so Enter
    // or Space starts a new game at once.
    ui_->newGameButton->setFocus(Qt::OtherFocusReason);
}
