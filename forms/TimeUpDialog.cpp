#include "forms/TimeUpDialog.h"

#include "toolkit/ClickGuard.h"
#include "toolkit/Fonts.h"
#include "toolkit/NumberText.h"
#include "ui_TimeUpDialog.h"

#include <QLocale>

TimeUpDialog::TimeUpDialog(QWidget* parent)
    : toolkit::Form(parent, SystemClose::Refuse), ui_(std::make_unique<Ui::TimeUpDialog>()) {
    ui_->setupUi(this);
    toolkit::applyFontPixelSizes(*this);
    connect(ui_->ujjatek, &QPushButton::clicked, this, [this] {
        emit newGameChosen();
        accept();
    });
    // The program ends; the dialog closes with it.
    connect(ui_->kilep, &QPushButton::clicked, this, [this] {
        emit exitChosen();
        done(QDialog::Rejected);
    });
    // It opens under a player who is still clicking on the board.
    new toolkit::ClickGuard(*this);
}

TimeUpDialog::~TimeUpDialog() = default;

void TimeUpDialog::showFigures(int gameTime, int hits) {
    ui_->lblido->setText(QString::number(gameTime) + QStringLiteral(" sec"));
    ui_->lbltalalt->setText(QString::number(hits) + QStringLiteral(" db"));
    // A game time of 0 has no quotient; it reads 0.0 rather than failing.
    ui_->reflex->setText(toolkit::formatOneDecimal(hits, gameTime, QLocale().decimalPoint().front()));
}

void TimeUpDialog::showEvent(QShowEvent* event) {
    toolkit::Form::showEvent(event);
    // The first button in tab order has the focus at every opening, so Enter
    // or Space starts a new game at once.
    ui_->ujjatek->setFocus(Qt::OtherFocusReason);
}
