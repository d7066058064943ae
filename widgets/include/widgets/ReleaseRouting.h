// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Mouse releases routed to release buttons as the board's rule says: a left
// press captures the mouse for the control under the pointer, and while a left
// button is held every release goes to that holder; otherwise a release goes
// to the control under the pointer. Qt instead grabs on a press of any button,
// so a right press on the board then released over a button would never reach
// it.

#include <QObject>
#include <QPointer>

class QDialog;
class QMouseEvent;
class QWidget;

namespace widgets {

// An event filter on the application, so it sees every press and release Qt
// hands a window, before the widget delivery turns a quick second press into a
// double click only or drops a release whose press it did not see.
class ReleaseRouting : public QObject {
    Q_OBJECT

public:
    // Routes the releases in every window of the program from now on; owned by
    // window, the one that holds the release buttons.
    static void install(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A modal window is about to take the input: the control holding the mouse
    // gets its left release now, since Qt would drop the real one.
    void endMouseHold();

private:
    explicit ReleaseRouting(QWidget& window);

    void notePress(QObject* receiver, const QMouseEvent& event);
    void routeRelease(QObject* receiver, const QMouseEvent& event);

    QPointer<QWidget> mouseHolder_;
    Qt::MouseButtons pressed_; // pressed in our windows and not yet released
};

// Ends any mouse hold, as a modal window about to open must.
void endMouseHold();

// Opens a dialog modally after ending any mouse hold; returns its result.
int execModal(QDialog& dialog);

} // namespace widgets
