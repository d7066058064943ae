// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/Rules.h"

namespace game {

// The player's settings, read at the moment they are needed and never copied.
class SettingsSource {
public:
    virtual ~SettingsSource() = default;

    [[nodiscard]] virtual ButtonCount buttonCount() const = 0;
    // Seconds; the settings field keeps it in MinGameTime..MaxGameTime once it has been left.
    [[nodiscard]] virtual int gameTime() const = 0;
};

} // namespace game
