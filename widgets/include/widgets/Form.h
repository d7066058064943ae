// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

namespace widgets {

// A dialog form: a title bar without icons or buttons, a first place on the
// screen ("firstPlace", set by the form's layout) and afterwards wherever it
// was last closed. Its fixed size comes from the layout's minimum and maximum.
// Escape does nothing. A close by the window system is refused, or taken as a
// click on the default button (which first takes the focus, as a click would).
// A minimise of the dialog is undone (the frame's hints ask for none, yet some
// window managers offer one): it would hide the game, often with no taskbar to
// bring it back. A minimise of the whole game stays.
class Form : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QPoint firstPlace READ firstPlace WRITE setFirstPlace)

public:
    enum class SystemClose { Refuse, AsDefaultButton };

    Form(QWidget* parent, SystemClose systemClose);

    [[nodiscard]] QPoint firstPlace() const { return firstPlace_; }
    void setFirstPlace(QPoint place);

    // Creates the form's window ahead of its first opening, hidden. Creating
    // one costs round trips to the X server, from 2 to 14 ms while the server
    // is busy, which a form opened on the clock should not spend then.
    void prepareWindow() { create(); }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void undoOwnMinimise();

    SystemClose systemClose_;
    QPoint firstPlace_;
};

} // namespace widgets
