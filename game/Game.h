#pragma once

#include "game/GameState.h"
#include "game/RandomSource.h"
#include "game/SettingsSource.h"
#include "game/View.h"

#include <string_view>

namespace game {

enum class MouseButton { Left, Right, Middle };

inline constexpr std::string_view LeftWord = "Bal";
inline constexpr std::string_view RightWord = "Jobb";
inline constexpr std::string_view PauseCaption = "Pause";

inline constexpr int StartTime = 60; // seconds
inline constexpr int TargetWidth = 40;
inline constexpr int TargetHeight = 30;
// The word draw takes r in 1..WordDrawRange; r below RightWordBelow gives "Jobb".
inline constexpr int WordDrawRange = 50;
inline constexpr int RightWordBelow = 25;

// The whole game: state, scoring, countdown, pause and resets. It sees the
// windows only through the view and the settings source.
class Game {
public:
    Game(View& view, RandomSource& random);

    // The settings dialog is created after the main window; until it is bound,
    // the settings read as they stand in a new dialog.
    void bindSettings(const SettingsSource& settings);

    [[nodiscard]] const GameState& state() const { return state_; }

    void startUp();
    void release(MouseButton button);
    void tick();
    void pauseToggle();
    void rules();
    void about();
    void settingsCommand();
    void newGame();
    void liveGameTime(int value);

    // Pure rules, exposed for the settings command and for tests.
    [[nodiscard]] static std::string_view wordFor(int r);

private:
    void wordDraw();
    void place();
    void score();
    void modalPause(void (View::*open)());
    [[nodiscard]] const SettingsSource& settings() const;

    View& view_;
    RandomSource& random_;
    const SettingsSource* settings_ = nullptr;
    GameState state_;
};

} // namespace game
