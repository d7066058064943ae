// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/ClickGuard.h"

#include <QEvent>
#include <QWidget>

namespace widgets {

ClickGuard::ClickGuard(QWidget& window, std::chrono::milliseconds period, Clock clock)
    : WindowWatcher(window), period_(period), clock_(std::move(clock)) {
    if (window.isVisible())
        arm();
}

std::chrono::milliseconds ClickGuard::steadyClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

bool ClickGuard::isGuarding() const {
    return armed_ && clock_() - armedAt_ < period_;
}

void ClickGuard::arm() {
    armedAt_ = clock_();
    armed_ = true;
}

bool ClickGuard::filterWindowEvent(QEvent& event) {
    switch (event.type()) {
    // Filtered on the window, before Qt gives a pressed button the focus.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return isGuarding();
    default:
        return false;
    }
}

} // namespace widgets
