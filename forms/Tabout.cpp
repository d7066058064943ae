#include "forms/Tabout.h"

#include "toolkit/Accessibility.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"

#include <QLabel>
#include <QPixmap>

namespace {

toolkit::Label* label(const QString& text, QPoint place, int fontPx, QWidget* parent) {
    auto* l = new toolkit::Label(text, parent);
    if (fontPx)
        l->setFont(toolkit::dialogFont(fontPx));
    l->setCaption(text);
    l->move(place);
    return l;
}

} // namespace

Tnvjgy::Tnvjgy(QWidget* parent)
    : toolkit::Form(parent, QStringLiteral("Névjegy"), {249, 201}, {250, 176}, SystemClose::AsDefaultButton) {
    setFont(toolkit::dialogFont(toolkit::FormFontPx));

    Pnl1 = new toolkit::Panel(this);
    Pnl1->setGeometry(0, 0, 249, 201);
    Pnl1->setColor(toolkit::clBtnFace());

    Logopic = new QLabel(Pnl1);
    Logopic->setGeometry(1, 1, 57, 57);
    Logopic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Logopic->setPixmap(QPixmap(QStringLiteral(":/resources/logo.bmp")));
    Logopic->setAccessibleName(QStringLiteral("Logó"));

    Label3 = label(QStringLiteral("Zuborka játék"), {73, 1}, 19, Pnl1);
    Label4 = label(QStringLiteral("V1.0"), {121, 25}, 19, Pnl1);
    Label1 = label(QStringLiteral("Írta: a Zuborka csapat"), {1, 81}, 0, Pnl1);
    Label2 = label(QStringLiteral("2004. Október"), {1, 105}, 0, Pnl1);

    Panel1 = new toolkit::Panel(Pnl1, QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(0, 160, 249, 41);
    Panel1->setColor(toolkit::clBtnFace());

    BitBtn = new toolkit::BitBtn(toolkit::BitBtn::Kind::Ok, {}, this);
    BitBtn->setGeometry(88, 168, 75, 25);
    BitBtn->setFocus(Qt::OtherFocusReason);

    // Read whole when it opens, the short texts too.
    toolkit::setAccessibleRole(this, QAccessible::AlertMessage);
}
