// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <optional>

namespace app {

// Under a Wayland session with an X server beside it, Qt's own Wayland plugin
// ignores the windows' places and, where the compositor leaves decorations to
// the client, draws minimise and maximise on every window; through the X
// server the window manager places the windows and honours their buttons.
// So there the X platform comes first, and Wayland only when no X server
// answers. A player's own QT_QPA_PLATFORM always wins. Call before the
// application object exists.
void preferPlatformForSession();

// The platform list for QT_QPA_PLATFORM, or nothing to leave Qt's own choice.
// Each argument is the value of that environment variable (empty when unset).
[[nodiscard]] std::optional<QByteArray> platformPreference(const QByteArray& qpaPlatform,
                                                           const QByteArray& sessionType,
                                                           const QByteArray& waylandDisplay,
                                                           const QByteArray& display);

} // namespace app
