// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/GameState.h"
#include "game/RandomSource.h"
#include "game/Rules.h"
#include "game/SettingsSource.h"
#include "game/View.h"

#include <string_view>

namespace game {

struct BoardSize {
    int width = BoardWidth;
    int height = BoardHeight;
};

// What the time-up dialog shows: the game time as set now and the hits on the display.
struct TimeUpFigures {
    int gameTime = 0;
    int hits = 0;
};

// The whole game: state, scoring, countdown, pause and resets. It sees the
// windows only through the view and the settings source.
class Game {
public:
    Game(View& view, const SettingsSource& settings, RandomSource& random, BoardSize board = {});

    [[nodiscard]] const GameState& state() const { return state_; }
    [[nodiscard]] TimeUpFigures timeUpFigures() const;

    void startUp();
    void release(MouseButton button);
    void tick();
    void pauseToggle();
    void rules();
    void about();
    void settingsCommand();
    void newGame();

    [[nodiscard]] static std::string_view wordFor(int r);

private:
    void wordDraw();
    void place();
    void score();
    void modalPause(void (View::*open)());

    void showTime(int seconds);
    void showHits(int hits);
    void showCaption(std::string_view caption);
    void showPauseLabel(bool shown);

    View& view_;
    const SettingsSource& settings_;
    RandomSource& random_;
    BoardSize board_;
    GameState state_;
};

} // namespace game
