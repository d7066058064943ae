// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/HeldKeyGuard.h"

#include <QKeyEvent>

namespace widgets {

namespace {

// The physical key where the platform tells it, so that Return and a keypad
// Enter, or a key read under another modifier, stay apart.
quint64 keyOf(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0)
        return (quint64(1) << 32) | event.nativeScanCode();
    return quint64(quint32(event.key()));
}

} // namespace

HeldKeyGuard::HeldKeyGuard(QWidget& window) : WindowWatcher(window) {}

void HeldKeyGuard::shown() {
    pressedHere_.clear();
}

bool HeldKeyGuard::passes(const QKeyEvent& key) {
    const quint64 id = keyOf(key);
    if (key.type() == QEvent::KeyRelease) {
        releasedAt_.insert(id, key.timestamp());
        // An auto-repeat's release keeps the key down; only the last one lifts it.
        return !key.isAutoRepeat() && pressedHere_.remove(id);
    }
    const auto released = releasedAt_.constFind(id);
    const bool repeat =
        key.isAutoRepeat() || (released != releasedAt_.cend() && *released == key.timestamp());
    if (repeat)
        return false;
    pressedHere_.insert(id);
    return true;
}

bool HeldKeyGuard::filterWindowEvent(QEvent& event) {
    // Filtered on the window, before Qt hands the key to the focused button.
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return !passes(static_cast<QKeyEvent&>(event));
    default:
        return false;
    }
}

} // namespace widgets
