// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;
class QWindow;

namespace widgets {

// Makes a window deaf to keys that went down before it appeared. A player
// still holding Return or Space as the window opens would otherwise press its
// focused button with the key's auto-repeat or its release, before seeing the
// window at all. Only a key pressed while the window is shown acts, at once;
// its own auto-repeats do nothing either.
//
// The X server repeats a held key as a release and a press with the same
// time, and Qt flags them as repeats only when both have already arrived: a
// press at the time of the key's last release is taken as a repeat too.
class HeldKeyGuard : public QObject {
    Q_OBJECT

public:
    // Guards `window` from each time it is shown; owned by it.
    explicit HeldKeyGuard(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindowHandle();
    [[nodiscard]] bool passes(const QKeyEvent& key);

    QWidget& window_;
    QPointer<QWindow> handle_;
    QSet<quint64> pressedHere_;          // keys that went down while the window was shown
    QHash<quint64, quint64> releasedAt_; // each key's last release, by the window system's clock
};

} // namespace widgets
