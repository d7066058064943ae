#pragma once

// The settings dialog: how many mouse buttons the game uses and how long a
// game lasts. Its controls are the only place the settings live.

#include "game/SettingsSource.h"
#include "toolkit/Form.h"

namespace game {
class Game;
}

namespace toolkit {
class BitBtn;
class Label;
class Panel;
class RadioGroup;
class SpinEdit;
} // namespace toolkit

class TOptions : public toolkit::Form, public game::SettingsSource {
    Q_OBJECT

public:
    static constexpr int MinGameTime = 1;
    static constexpr int MaxGameTime = 600;
    static constexpr int GameTimeStep = 10;
    static constexpr int FirstGameTime = 60;

    TOptions(game::Game& game, QWidget* parent);

    toolkit::Panel* Pnl2;
    toolkit::RadioGroup* RG1;
    toolkit::Label* Label1;
    toolkit::SpinEdit* SE1;
    toolkit::Label* Label2;
    toolkit::BitBtn* BitBtn1;

    // game::SettingsSource
    int mode() const override;
    int gameTime() const override;

private:
    void SE1Change();

    game::Game& game_;
};
