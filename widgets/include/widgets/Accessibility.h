// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told beyond what Qt tells it by itself.

#include <QAccessible>
#include <QWidget>

namespace widgets {

// Shows widget to assistive technology with role in place of its class's own,
// keeping its name, description, state and relations. A dialog that only
// informs is an alert (as Qt's own message boxes are), which a screen reader
// reads whole when it opens. Call it once the widget's text is set.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Drops the accessible interface made for object so far, so the next query
// goes through the installed factories again: one made while the object was
// still being built (a screen reader running) was made for a base class.
void forgetAccessibleInterface(QObject* object);

// An invisible spot in a window that a screen reader speaks whenever
// announce() is called, for a change that neither moves the focus nor shows
// anything new: Qt 6.4 has no announcement event of its own, but a screen
// reader speaks a notification as it appears.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
};

} // namespace widgets
