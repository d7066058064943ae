// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PlatformChoice.h"

#include <QtGlobal>

namespace app {

std::optional<QByteArray> platformPreference(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                                             const QByteArray& waylandDisplay, const QByteArray& display) {
    if (!qpaPlatform.isEmpty() || display.isEmpty())
        return std::nullopt;
    if (waylandDisplay.isEmpty() && sessionType != "wayland")
        return std::nullopt;
    return QByteArray("xcb;wayland");
}

void preferPlatformForSession() {
    const auto preference = platformPreference(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                                               qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (preference)
        qputenv("QT_QPA_PLATFORM", *preference);
}

} // namespace app
