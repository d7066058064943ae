// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace game {

// What the game tells the windows. It only ever writes: the game keeps its own
// record of what it has shown. Every operation takes effect at once; the
// dialog openers return only when the dialog has been closed.
class View {
public:
    virtual ~View() = default;

    virtual void setTimeDisplay(const std::string& text) = 0;
    virtual void setHitDisplay(const std::string& text) = 0;
    virtual void setPauseLabelVisible(bool visible) = 0;

    virtual void setTargetCaption(const std::string& caption) = 0;
    virtual void setTargetSize(int width, int height) = 0;
    virtual void setTargetPlace(int left, int top) = 0;

    // Starting the tick always begins a fresh period.
    virtual void setTickEnabled(bool enabled) = 0;

    virtual void openTimeUpDialog() = 0;
    virtual void openSettingsDialog() = 0;
    virtual void openRulesDialog() = 0;
    virtual void openAboutDialog() = 0;
};

} // namespace game
