// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace game {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Starts a new sequence from the clock.
    virtual void randomize() = 0;
    // A uniformly distributed integer in 0..n-1, for n > 0.
    [[nodiscard]] virtual int random(int n) = 0;
};

} // namespace game
