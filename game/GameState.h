#pragma once

#include <cstdint>
#include <string>

namespace game {

// The one record of a running game. Before start-up everything is zero, false or empty.
struct GameState {
    std::int32_t hitcount = 0;
    std::int32_t timeleft = 0; // seconds
    bool paused = false;
    std::string gombtext; // the word last drawn for the target: "Bal", "Jobb" or empty
};

} // namespace game
