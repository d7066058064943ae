#include "forms/option.h"

#include "game/Game.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpinEdit.h"

#include <QRadioButton>

TOptions::TOptions(game::Game& game, QWidget* parent)
    : toolkit::Form(parent, QStringLiteral("Beállítások"), {273, 209}, {249, 213},
                    SystemClose::AsDefaultButton),
      game_(game) {
    setFont(toolkit::dialogFont(toolkit::FormFontPx));
    QPalette background = palette();
    background.setColor(QPalette::Window, toolkit::clInfoBk());
    setPalette(background);

    Pnl2 = new toolkit::Panel(this);
    Pnl2->setGeometry(0, 0, 273, 209);
    Pnl2->setColor(toolkit::clBtnFace());

    RG1 = new toolkit::RadioGroup(QStringLiteral("Nyomógombok száma"),
                                  {QStringLiteral("1"), QStringLiteral("2")}, 2, Pnl2);
    RG1->setGeometry(65, 25, 145, 49);
    RG1->setItemIndex(game::TwoButtonMode);

    Label1 = new toolkit::Label(QStringLiteral("Játékidő:"), Pnl2);
    Label1->setFont(toolkit::dialogFont(16));
    Label1->setCaption(Label1->text());
    Label1->move(25, 105);

    SE1 = new toolkit::SpinEdit(MinGameTime, MaxGameTime, GameTimeStep, FirstGameTime, Pnl2);
    SE1->setGeometry(105, 105, 65, 22);
    connect(SE1, &toolkit::SpinEdit::changed, this, &TOptions::SE1Change);
    Label1->setBuddy(SE1);

    Label2 = new toolkit::Label(QStringLiteral("(10 - 600 sec)"), Pnl2);
    Label2->setFont(toolkit::dialogFont(13));
    Label2->setCaption(Label2->text());
    Label2->move(185, 105);
    // The hint is part of the field's label; with no loose text left, the
    // dialog's description is what a screen reader reads when it opens.
    Label2->setBuddy(SE1);
    setAccessibleDescription(Label1->text() + QLatin1Char(' ') + Label2->text());

    BitBtn1 = new toolkit::BitBtn(toolkit::BitBtn::Kind::Ok, {}, Pnl2);
    BitBtn1->setGeometry(96, 176, 75, 25);

    // At the first opening the focus is on the selected radio button; later it
    // stays wherever it was when the dialog closed.
    RG1->button(RG1->itemIndex())->setFocus(Qt::OtherFocusReason);
}

int TOptions::mode() const {
    return RG1->itemIndex();
}

int TOptions::gameTime() const {
    return SE1->value();
}

void TOptions::SE1Change() {
    game_.liveGameTime(SE1->value());
}
