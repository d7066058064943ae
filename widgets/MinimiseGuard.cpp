// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MinimiseGuard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#ifdef PIROLDA_HAVE_XCB
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace widgets {

namespace {

#ifdef PIROLDA_HAVE_XCB
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Qt asks for no minimise in the frame's hints; some window managers (openbox)
// offer it anyway, and say so in the actions they allow.
bool windowManagerOffersMinimise(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.internalWinId())
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t allowed = atom(connection, "_NET_WM_ALLOWED_ACTIONS");
    const xcb_atom_t minimise = atom(connection, "_NET_WM_ACTION_MINIMIZE");
    if (allowed == XCB_ATOM_NONE || minimise == XCB_ATOM_NONE)
        return false;
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, allowed, XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(actions, actions + count, minimise) != actions + count;
}
#else
// Elsewhere a dialog has no minimise of its own to offer.
bool windowManagerOffersMinimise(const QWidget&) {
    return false;
}
#endif

} // namespace

MinimiseGuard::MinimiseGuard(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog_.installEventFilter(this);
}

bool MinimiseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &dialog_ && event->type() == QEvent::WindowStateChange &&
        (dialog_.windowState() & Qt::WindowMinimized) && dialog_.isVisible())
        // Decided once the window manager's other changes of this moment are in.
        QTimer::singleShot(0, this, &MinimiseGuard::undoOwnMinimise);
    return false;
}

void MinimiseGuard::undoOwnMinimise() {
    if (!dialog_.isVisible() || !(dialog_.windowState() & Qt::WindowMinimized))
        return;
    // The window it belongs to minimised too is the player's minimise of the
    // whole game, unless the window manager offers a minimise on the dialog
    // itself, which then hides both alike (openbox).
    const QWidget* owner = dialog_.parentWidget() ? dialog_.parentWidget()->window() : nullptr;
    if (owner && owner->isMinimized() && !windowManagerOffersMinimise(dialog_))
        return;
    // Mapped again, the window comes back, and with it the one it belongs to.
    dialog_.setWindowState(dialog_.windowState() & ~Qt::WindowMinimized);
}

} // namespace widgets
