// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/RandomSource.h"

#include <random>

namespace game {

// The program's random source: a Mersenne twister seeded from the clock.
class ClockRandom final : public RandomSource {
public:
    void randomize() override;
    [[nodiscard]] int random(int n) override;

private:
    std::mt19937 engine_;
};

} // namespace game
