// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/WindowWatcher.h"

#include <QHash>
#include <QSet>

class QKeyEvent;
class QWidget;

namespace widgets {

// Makes a window deaf to keys that went down before it appeared. A player
// still holding Return or Space as the window opens would otherwise press its
// focused button with the key's auto-repeat or its release, before seeing the
// window at all. Only a key pressed while the window is shown acts, at once;
// its own auto-repeats do nothing either.
//
// The X server repeats a held key as a release and a press with the same
// time, and Qt flags them as repeats only when both have already arrived: a
// press closer to the key's last release than a person could press it again
// is taken as a repeat too.
class HeldKeyGuard : public WindowWatcher {
    Q_OBJECT

public:
    // Guards `window` from each time it is shown; owned by it.
    explicit HeldKeyGuard(QWidget& window);

private:
    void shown() override;
    bool filterWindowEvent(QEvent& event) override;
    [[nodiscard]] bool passes(const QKeyEvent& key);

    QSet<quint64> pressedHere_;          // keys that went down while the window was shown
    QHash<quint64, quint64> releasedAt_; // each key's last release, by the window system's clock
};

} // namespace widgets
