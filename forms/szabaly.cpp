#include "forms/szabaly.h"

#include "toolkit/Accessibility.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"

namespace {

toolkit::Label* wrapped(const QString& text, QRect geometry, QWidget* parent) {
    auto* label = new toolkit::Label(text, parent);
    label->setAutoSize(false);
    label->setWordWrap(true);
    label->setFont(toolkit::dialogFont(Tszabalyok::WrappedFontPx));
    label->setGeometry(geometry);
    return label;
}

} // namespace

Tszabalyok::Tszabalyok(QWidget* parent)
    : toolkit::Form(parent, QStringLiteral("Játékszabályok"), {329, 289}, {193, 114},
                    SystemClose::AsDefaultButton) {
    setFont(toolkit::dialogFont(toolkit::FormFontPx));
    QPalette sky = palette();
    sky.setColor(QPalette::Window, toolkit::clSkyBlue);
    setPalette(sky);

    Panel = new toolkit::Panel(this);
    Panel->setGeometry(0, 0, 329, 289);
    Panel->setColor(toolkit::clSkyBlue);

    Label1 = new toolkit::Label(QStringLiteral("Játékszabályok"), Panel);
    Label1->move(104, 24);
    Label4 =
        wrapped(QStringLiteral("Ez a játék eredetileg gyerekeknek készült az egérkezelsé gyakorlására, de "
                               "ajánlott a kezdő felhasználóknak minden korosztályból."),
                {40, 48, 257, 41}, Panel);
    Label2 =
        wrapped(QStringLiteral("A játék szabályai egyszerűek. Csupán rá kell kattintani a gombra azzal az "
                               "egérgombbal, ami rá van írva a gombra (pl.: ") +
                    QStringLiteral("\"Bal\"") +
                    QStringLiteral(" feliratú gombra az egér balgombjával). A Beállítások menüpontban be "
                                   "lehet állítani hány gombbal játsszál (1 vagy 2), valamint az"),
                {40, 96, 257, 65}, Panel);
    Label3 = wrapped(QStringLiteral("időt is, hány másodpercig akarsz játszani."), {40, 160, 257, 17}, Panel);
    Label5 = wrapped(QStringLiteral("Kellemes időtöltést és játékot kíván:"), {40, 184, 257, 17}, Panel);
    Label6 = wrapped(QStringLiteral("A fejlesztő"), {208, 200, 57, 17}, Panel);

    BitBtn1 = new toolkit::BitBtn(toolkit::BitBtn::Kind::Ok, {}, Panel);
    BitBtn1->setGeometry(120, 240, 75, 25);
    BitBtn1->setFocus(Qt::OtherFocusReason);

    // Read whole when it opens, the short signature too.
    toolkit::setAccessibleRole(this, QAccessible::AlertMessage);
}
