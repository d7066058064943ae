// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/WindowWatcher.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace widgets {

WindowWatcher::WindowWatcher(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
    if (window_.isVisible())
        watchWindowHandle();
}

void WindowWatcher::watchWindowHandle() {
    QWindow* handle = window_.windowHandle();
    if (handle == handle_)
        return;
    if (handle_)
        handle_->removeEventFilter(this);
    handle_ = handle;
    exposed_ = handle && handle->isExposed();
    if (handle)
        handle->installEventFilter(this);
}

bool WindowWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Show) {
            watchWindowHandle();
            shown();
        } else if (event->type() == QEvent::Hide) {
            exposed_ = false;
        }
        return false;
    }
    if (watched != handle_)
        return false;
    if (event->type() == QEvent::Expose) {
        // The window system may map the window a little after Qt shows it.
        const bool exposed = handle_->isExposed();
        if (exposed && !exposed_)
            this->exposed();
        exposed_ = exposed;
        return false;
    }
    return filterWindowEvent(*event);
}

} // namespace widgets
