// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/HeldKeyGuard.h"

#include <QKeyEvent>

namespace widgets {

namespace {

// A release and a press of the same key closer than this are the key's own
// repeat, whatever their time stamps. The X server stamps its repeat pairs
// alike, but a VNC viewer may forward them as pairs that Xvnc stamps apart:
// 0 to 3 ms measured under load (1 ms in about one pair of ten). A person
// lifting a key past its reset point and pressing it again needs far longer:
// the fastest single-finger tapping, about ten taps a second, leaves the key
// up for some 50 ms of each 100. 30 ms sits well between the two.
constexpr quint64 repeatGapMs = 30;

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
        key.isAutoRepeat() || (released != releasedAt_.cend() && key.timestamp() >= *released &&
                               key.timestamp() - *released < repeatGapMs);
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
