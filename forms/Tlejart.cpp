#include "forms/Tlejart.h"

#include "game/Game.h"
#include "toolkit/Accessibility.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/NumberText.h"
#include "toolkit/Panel.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

constexpr int LabelFontPx = 16;

toolkit::Label* label(const QString& text, QPoint place, QWidget* parent) {
    auto* l = new toolkit::Label(text, parent);
    l->setFont(toolkit::dialogFont(LabelFontPx));
    l->move(place);
    l->setCaption(text);
    return l;
}

} // namespace

TTime::TTime(game::Game& game, const game::SettingsSource& settings, const QLabel& hitDisplay,
             QWidget* parent)
    : toolkit::Form(parent, QStringLiteral("Lejárt az idő!"), {281, 225}, {181, 151}, SystemClose::Refuse),
      game_(game), settings_(settings), hitDisplay_(hitDisplay) {
    setFont(toolkit::dialogFont(toolkit::FormFontPx));
    Panel = new toolkit::Panel(this);
    Panel->setGeometry(0, 0, 281, 225);
    Panel->setColor(toolkit::clBtnFace());

    Lbl1 = label(QStringLiteral("Idő:"), {24, 32}, Panel);
    lblido = label(QStringLiteral("0"), {176, 32}, Panel);
    Label1 = label(QStringLiteral("Találatok Száma:"), {24, 56}, Panel);
    lbltalalt = label(QStringLiteral("0"), {176, 56}, Panel);
    Label2 = label(QStringLiteral("Reflex:"), {24, 80}, Panel);
    reflex = label(QStringLiteral("0"), {176, 80}, Panel);
    Label3 = label(QStringLiteral("Gomb/sec"), {200, 80}, Panel);

    ujjatek = new toolkit::BitBtn(toolkit::BitBtn::Kind::Custom, QStringLiteral("Új játék"), Panel);
    ujjatek->setGeometry(32, 160, 75, 25);
    connect(ujjatek, &QPushButton::clicked, this, &TTime::ujjatekClick);
    kilep = new toolkit::BitBtn(toolkit::BitBtn::Kind::Custom, QStringLiteral("Kilépés"), Panel);
    kilep->setGeometry(152, 160, 75, 25);
    connect(kilep, &QPushButton::clicked, this, &TTime::kilepClick);

    // Read whole when it opens, figures included.
    toolkit::setAccessibleRole(this, QAccessible::AlertMessage);
}

void TTime::showEvent(QShowEvent* event) {
    toolkit::Form::showEvent(event);
    ujjatek->setFocus(Qt::OtherFocusReason);
    FormActivate();
}

void TTime::FormActivate() {
    const int gameTime = settings_.gameTime();
    lblido->setCaption(QString::number(gameTime) + QStringLiteral(" sec"));
    lbltalalt->setCaption(hitDisplay_.text() + QStringLiteral(" db"));
    // The hit display only ever shows an integer; a game time of 0 gives 0.0
    // instead of the original's division error.
    const auto hits = toolkit::textToInt(hitDisplay_.text()).value_or(0);
    reflex->setCaption(toolkit::formatOneDecimal(hits, gameTime, QLocale().decimalPoint().front()));
}

void TTime::ujjatekClick() {
    game_.newGame();
    accept();
}

void TTime::kilepClick() {
    // exit(), not quit(): quit() asks every window to close, and this one refuses.
    QCoreApplication::exit(0);
    done(QDialog::Rejected);
}
