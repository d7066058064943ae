// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

namespace widgets {

// Undoes a minimise of a dialog (the frame's hints ask for none, yet some
// window managers offer one): it would hide the game, often with no taskbar to
// bring it back. A minimise of the whole game stays.
class MinimiseGuard : public QObject {
    Q_OBJECT

public:
    // Guards `dialog`; owned by it.
    explicit MinimiseGuard(QWidget& dialog);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void undoOwnMinimise();

    QWidget& dialog_;
};

} // namespace widgets
