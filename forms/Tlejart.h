#pragma once

// The time-up dialog: the game time, the hits and the reflex figure, and the
// choice of a new game or the end of the program.

#include "toolkit/Form.h"

namespace game {
class Game;
class SettingsSource;
} // namespace game

namespace toolkit {
class BitBtn;
class Label;
class Panel;
} // namespace toolkit

class QLabel;

class TTime : public toolkit::Form {
    Q_OBJECT

public:
    TTime(game::Game& game, const game::SettingsSource& settings, const QLabel& hitDisplay, QWidget* parent);

    toolkit::Panel* Panel;
    toolkit::Label* Lbl1;
    toolkit::Label* lblido;
    toolkit::Label* Label1;
    toolkit::Label* lbltalalt;
    toolkit::Label* Label2;
    toolkit::Label* reflex;
    toolkit::Label* Label3;
    toolkit::BitBtn* ujjatek;
    toolkit::BitBtn* kilep;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void ujjatekClick();
    void kilepClick();

    game::Game& game_;
    const game::SettingsSource& settings_;
    const QLabel& hitDisplay_;
};
