// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace widgets {

// What the window guards share: they watch a window's showing and the window
// system's window behind it, which Qt makes at the first showing and may make
// anew, and filter the input that arrives there before Qt hands it on.
class WindowWatcher : public QObject {
    Q_OBJECT

public:
    bool eventFilter(QObject* watched, QEvent* event) final;

protected:
    // Watches `window` from now on; owned by it.
    explicit WindowWatcher(QWidget& window);

    // Each time the window is shown.
    virtual void shown() {}
    // Each time the window system puts the shown window on the screen.
    virtual void exposed() {}
    // An event of the window system's window; true drops it.
    virtual bool filterWindowEvent(QEvent& event) = 0;

private:
    void watchWindowHandle();

    QWidget& window_;
    QPointer<QWindow> handle_;
    bool exposed_ = false;
};

} // namespace widgets
