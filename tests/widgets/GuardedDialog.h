// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A dialog like the time-up one, over a main window: the focus on its first
// button, an access key on the second. The guard under test is added by the
// test that uses it.

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

struct GuardedDialog {
    QWidget board;
    QDialog window{&board};
    QPushButton* again = new QPushButton(QStringLiteral("Again"), &window);
    QPushButton* quit = new QPushButton(QStringLiteral("&Quit"), &window);
    QSignalSpy againClicks{again, &QPushButton::clicked};
    QSignalSpy quitClicks{quit, &QPushButton::clicked};

    GuardedDialog() {
        window.resize(240, 80);
        again->setGeometry(10, 40, 100, 25);
        quit->setGeometry(130, 40, 100, 25);
        again->setAutoDefault(true);
        quit->setAutoDefault(true);
        board.resize(300, 300);
    }

    bool showBoard() {
        board.show();
        return QTest::qWaitForWindowActive(&board);
    }
    bool show() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        again->setFocus(Qt::OtherFocusReason);
        return true;
    }

    QPoint centreOf(const QPushButton* button) const { return button->geometry().center(); }
    QWindow* handle() const { return window.windowHandle(); }
};
