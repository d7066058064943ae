// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QPointer>

namespace widgets {

// A dialog fixed in size and in its ways out: a title bar without icons or
// buttons, a first place on the screen ("firstPlace", set by the Designer
// form) and afterwards wherever it was last closed. Its fixed size comes from
// the form's minimum and maximum. Escape does nothing. A close by the window
// system is refused, or taken as a click on the default button (which first
// takes the focus, as a click would). A minimise of the dialog alone is undone.
// Hidden, it is disabled: its controls stay on the accessibility bus for the
// whole run, and a control nobody can see must do nothing. So a control takes
// the focus while the dialog is hidden through setOpeningFocus().
class FixedDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QPoint firstPlace READ firstPlace WRITE setFirstPlace)

public:
    enum class SystemClose { Refuse, AsDefaultButton };

    FixedDialog(QWidget* parent, SystemClose systemClose);

    [[nodiscard]] QPoint firstPlace() const { return firstPlace_; }
    void setFirstPlace(QPoint place);

    // Creates the dialog's window ahead of its first opening, hidden. Creating
    // one costs round trips to the X server, from 2 to 14 ms while the server
    // is busy, which a dialog opened on the clock should not spend then.
    void prepareWindow() { create(); }

    // The control that has the focus when the dialog next opens; afterwards it
    // is the one that had it when the dialog closed.
    void setOpeningFocus(QWidget* control) { openingFocus_ = control; }

    void reject() override;
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SystemClose systemClose_;
    QPoint firstPlace_;
    QPointer<QWidget> openingFocus_;
};

} // namespace widgets
