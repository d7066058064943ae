// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's start-up plumbing: the window system it asks Qt for, the faces
// that stand in for the forms' fonts, and its icon.

#include <QByteArray>
#include <QIcon>
#include <QStringList>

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

// While it lives, a window system that cannot start (an unknown -platform, no
// display) ends the program with one plain line on standard error, naming the
// platform asked for and the ones installed, and exit status 1, instead of
// Qt's abort and its advice to reinstall. Wraps the application object's
// construction; Qt's other messages of that moment follow the line.
class PlatformStartGuard {
public:
    PlatformStartGuard(int argc, char** argv);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// The platform Qt is asked for: -platform on the command line, or else
// QT_QPA_PLATFORM (a list tried in turn), or else Qt's default on Linux.
[[nodiscard]] QByteArray requestedPlatform(int argc, const char* const* argv, const QByteArray& qpaPlatform);

// The keys of the platform plugins installed where Qt looks for them, sorted.
[[nodiscard]] QStringList installedPlatforms();

// The forms name the original faces; where the system lacks them, these free
// look-alikes, which the set-up installs, take their place: Liberation Sans for
// "MS Sans Serif" and Comic Neue for "Comic Sans MS".
void registerFontSubstitutes();

// The program's icon in the sizes built into it.
[[nodiscard]] QIcon programIcon();

} // namespace app
