// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/WindowWatcher.h"

#include <chrono>
#include <functional>

class QWidget;

namespace widgets {

// Makes a window deaf to the mouse for a moment after it appears. A player
// clicking fast on the board behind it would otherwise press one of its
// buttons before seeing it at all. Keys act at once, and the focus stays
// where the window put it.
//
// Half a second: a simple visual reaction takes an adult some 200-250 ms and a
// child noticeably longer, so a click that lands sooner began before the window
// could be seen; a deliberate click hardly comes sooner, and reading the
// window takes longer anyway.
class ClickGuard : public WindowWatcher {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr std::chrono::milliseconds DefaultPeriod{500};

    // Guards `window` from each time it is shown and exposed; owned by it.
    explicit ClickGuard(QWidget& window, std::chrono::milliseconds period = DefaultPeriod,
                        Clock clock = steadyClock);

    [[nodiscard]] bool isGuarding() const;

    static std::chrono::milliseconds steadyClock();

private:
    void shown() override { arm(); }
    // The time to see the window starts when it is on the screen.
    void exposed() override { arm(); }
    bool filterWindowEvent(QEvent& event) override;
    void arm();

    std::chrono::milliseconds period_;
    Clock clock_;
    std::chrono::milliseconds armedAt_{};
    bool armed_ = false;
};

} // namespace widgets
