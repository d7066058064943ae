// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace game {

// A place and size in board pixels, the origin at the board's top-left corner.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The one record of a running game, with the game's own record of what the
// windows show, so no rule reads its output back from a widget. Before
// start-up everything is zero, false or empty, and both displays read 0.
struct GameState {
    std::int32_t hitcount = 0;
    std::int32_t timeleft = 0; // seconds
    bool paused = false;
    std::string drawnWord; // the word last drawn for the target: "Bal", "Jobb" or empty

    std::string targetCaption;
    Rect target;
    std::int32_t timeShown = 0;
    std::int32_t hitsShown = 0;
    bool pauseLabelShown = false;
};

} // namespace game
