// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's fixed numbers and words, declared once; the windows take theirs from here.

#include <string_view>

namespace game {

enum class MouseButton { Left, Right, Middle };

inline constexpr std::string_view LeftWord = "Bal";
inline constexpr std::string_view RightWord = "Jobb";
inline constexpr std::string_view PauseCaption = "Pause";

// How many mouse buttons a game uses: with one, any button scores on a blank
// target; with two, only the button the target names. A game starts with two.
enum class ButtonCount { One, Two };
inline constexpr ButtonCount StartButtonCount = ButtonCount::Two;

// Game time in seconds: the value at start, the field's bounds and its arrow step.
inline constexpr int StartTime = 60;
inline constexpr int MinGameTime = 1;
inline constexpr int MaxGameTime = 600;
inline constexpr int GameTimeStep = 10;

inline constexpr int TickPeriodMs = 1000;

inline constexpr int BoardWidth = 400;
inline constexpr int BoardHeight = 400;
inline constexpr int TargetWidth = 40;
inline constexpr int TargetHeight = 30;

// The word draw takes r in 1..WordDrawRange; r below RightWordBelow gives "Jobb".
inline constexpr int WordDrawRange = 50;
inline constexpr int RightWordBelow = 25;

} // namespace game
