#include "forms/Tkatt.h"

#include "toolkit/Application.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Screens.h"
#include "toolkit/SpeedButton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

namespace {

constexpr int DisplayFontPx = 32;

void paint(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

toolkit::Label* display(QGroupBox* box) {
    auto* label = new toolkit::Label(QStringLiteral("0"), box);
    label->setAutoSize(false);
    label->setFont(toolkit::comicFont(DisplayFontPx));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(2, 15, 77, 72);
    return label;
}

QGroupBox* groupBox(const QString& caption, QRect geometry, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    paint(box, toolkit::clGradientInactiveCaption);
    return box;
}

} // namespace

TFoform::TFoform(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Lássuk, mennyire vagy gyors!"));
    setFont(toolkit::dialogFont(toolkit::FormFontPx));

    auto* client = new QWidget(this);
    client->setFixedSize(ClientSize);
    paint(client, toolkit::clSkyBlue);
    setCentralWidget(client);

    Pnl4 = new toolkit::Panel(client, QStringLiteral(" "));
    Pnl4->setGeometry(416, 200, 105, 177);
    Pnl4->setColor(toolkit::clSkyBlue);
    Pnl5 = new toolkit::Panel(client);
    Pnl5->setGeometry(416, 8, 105, 177);
    Pnl5->setColor(toolkit::clSkyBlue);

    GB1 = groupBox(QStringLiteral("Hátralevő idő"), {432, 56, 81, 89}, client);
    showtime = display(GB1);
    GB2 = groupBox(QStringLiteral("Találatok"), {432, 248, 81, 89}, client);
    talalatok = display(GB2);

    Panel = new toolkit::Panel(client);
    Panel->setGeometry({{0, 0}, BoardSize});
    Panel->setColor(toolkit::clSkyBlue);
    Panel->setCursor(Qt::PointingHandCursor);

    LblPause = new toolkit::Label(QStringLiteral("PAUSE"), Panel);
    LblPause->setAutoSize(false);
    LblPause->setFont(toolkit::dialogFont(32));
    LblPause->setGeometry(152, 160, 108, 37);
    LblPause->setColor(toolkit::clSkyBlue);
    QPalette red = LblPause->palette();
    red.setColor(QPalette::WindowText, toolkit::clRed);
    LblPause->setPalette(red);
    LblPause->hide();

    gomb = new toolkit::SpeedButton(Panel);
    gomb->setGeometry(120, 16, 137, 121);
    connect(gomb, &toolkit::SpeedButton::mouseUp, this, &TFoform::gombMouseUp);

    MainMenu1 = menuBar();
    MainMenu1->setFont(QApplication::font("QMenuBar"));
    buildMenu();

    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(TickPeriodMs);
    connect(Timer1, &QTimer::timeout, this, &TFoform::Timer1Timer);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    toolkit::placeOnScreen(*this, FirstPlace);
}

void TFoform::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first second starts when the player can see the game, not while the
    // rest of the program is still being built.
    if (!shown_) {
        shown_ = true;
        Timer1->start();
    }
}

void TFoform::buildMenu() {
    const auto item = [this](QMenu* menu, const QString& caption, QKeySequence key,
                             void (TFoform::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Fjl1 = MainMenu1->addMenu(QStringLiteral("&Fájl"));
    jjtkF21 = item(Fjl1, QStringLiteral("Ú&j játék"), Qt::Key_F2, &TFoform::jjtkF21Click);
    Pause1 = item(Fjl1, QStringLiteral("&Szünet"), Qt::Key_F3, &TFoform::Pause1Click);
    N1 = Fjl1->addSeparator();
    Kilps1 = item(Fjl1, QStringLiteral("&Kilépés"), Qt::Key_F4, &TFoform::Kilps1Click);

    Belltsok1 = MainMenu1->addMenu(QStringLiteral("&Beállítások"));
    Jtkmenet1 = item(Belltsok1, QStringLiteral("&Játékmenet"), Qt::Key_F5, &TFoform::Jtkmenet1Click);

    Sg1 = MainMenu1->addMenu(QStringLiteral("&Súgó"));
    Jtkszablyok1 = item(Sg1, QStringLiteral("&Játékszabályok"), Qt::Key_F1, &TFoform::Jtkszablyok1Click);
    N2 = Sg1->addSeparator();
    Nvjegy1 = item(Sg1, QStringLiteral("&Névjegy"), {}, &TFoform::Nvjegy1Click);
}

void TFoform::FormCreate(game::Game& game) {
    game_ = &game;
    game.startUp();
}

void TFoform::setDialogs(QDialog& about, QDialog& settings, QDialog& rules, QDialog& timeUp) {
    about_ = &about;
    settings_ = &settings;
    rules_ = &rules;
    timeUp_ = &timeUp;
}

void TFoform::Timer1Timer() {
    if (game_)
        game_->tick();
}

void TFoform::gombMouseUp(Qt::MouseButton button) {
    if (!game_)
        return;
    switch (button) {
    case Qt::LeftButton:
        game_->release(game::MouseButton::Left);
        break;
    case Qt::RightButton:
        game_->release(game::MouseButton::Right);
        break;
    case Qt::MiddleButton:
        game_->release(game::MouseButton::Middle);
        break;
    default:
        break; // the extra buttons of some mice are not part of the game
    }
}

void TFoform::jjtkF21Click() {
    if (game_)
        game_->newGame();
}

void TFoform::Pause1Click() {
    if (game_)
        game_->pauseToggle();
}

void TFoform::Kilps1Click() {
    QCoreApplication::exit(0);
}

void TFoform::Jtkmenet1Click() {
    if (game_)
        game_->settingsCommand();
}

void TFoform::Jtkszablyok1Click() {
    if (game_)
        game_->rules();
}

void TFoform::Nvjegy1Click() {
    if (game_)
        game_->about();
}

void TFoform::setTimeDisplay(const std::string& text) {
    showtime->setText(QString::fromStdString(text));
}

void TFoform::setHitDisplay(const std::string& text) {
    talalatok->setText(QString::fromStdString(text));
}

void TFoform::setPauseLabelVisible(bool visible) {
    LblPause->setVisible(visible);
}

std::string TFoform::targetCaption() const {
    return gomb->caption().toStdString();
}

void TFoform::setTargetCaption(const std::string& caption) {
    gomb->setCaption(QString::fromStdString(caption));
}

int TFoform::targetWidth() const {
    return gomb->width();
}
int TFoform::targetHeight() const {
    return gomb->height();
}
int TFoform::targetTop() const {
    return gomb->y();
}
int TFoform::targetLeft() const {
    return gomb->x();
}
void TFoform::setTargetWidth(int width) {
    gomb->resize(width, gomb->height());
}
void TFoform::setTargetHeight(int height) {
    gomb->resize(gomb->width(), height);
}
void TFoform::setTargetTop(int top) {
    gomb->move(gomb->x(), top);
}
void TFoform::setTargetLeft(int left) {
    gomb->move(left, gomb->y());
}
int TFoform::boardWidth() const {
    return Panel->width();
}
int TFoform::boardHeight() const {
    return Panel->height();
}

void TFoform::setTickEnabled(bool enabled) {
    if (enabled)
        Timer1->start();
    else
        Timer1->stop();
}

void TFoform::open(QDialog* dialog) {
    if (!dialog)
        return;
    toolkit::execModal(*dialog);
    // The keys F1 to F5 belong to this window; without a window manager
    // nothing would hand the focus back once the dialog has gone.
    activateWindow();
}

void TFoform::openTimeUpDialog() {
    open(timeUp_);
}
void TFoform::openSettingsDialog() {
    open(settings_);
}
void TFoform::openRulesDialog() {
    open(rules_);
}
void TFoform::openAboutDialog() {
    open(about_);
}
