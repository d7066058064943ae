#pragma once

namespace game {

// The player's settings, read at the moment they are needed and never copied.
class SettingsSource {
public:
    virtual ~SettingsSource() = default;

    // 0: one-button mode, any mouse button scores; 1: two-button mode.
    [[nodiscard]] virtual int mode() const = 0;
    // Seconds; the settings field keeps it in 1..600 once it has been left.
    [[nodiscard]] virtual int gameTime() const = 0;
};

inline constexpr int OneButtonMode = 0;
inline constexpr int TwoButtonMode = 1;

} // namespace game
