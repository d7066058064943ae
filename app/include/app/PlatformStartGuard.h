// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Translations.h"

#include <QByteArray>
#include <QStringList>

namespace app {

// While it lives, a window system that cannot start (an unknown -platform, no
// display) ends the program with one plain line on standard error, in the
// player's language, saying what each platform asked for tried (see
// windowSystemFailure), and exit status 1, instead of Qt's abort and its
// advice to reinstall. Wraps the application object's construction. Qt's own
// messages of that moment are kept back unless QT_DEBUG_PLUGINS asks for
// Qt's account of its plugins; those of a start that succeeds are passed on,
// but for the hint of Qt 6.5 and later that xcb needs libxcb-cursor, where xcb
// failed and a later platform started.
class PlatformStartGuard {
public:
    PlatformStartGuard(int argc, char** argv, Translate translate);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// The platform Qt is asked for: -platform on the command line, or else
// QT_QPA_PLATFORM (a list tried in turn), or else Qt's default on Linux.
[[nodiscard]] QByteArray requestedPlatform(int argc, const char* const* argv, const QByteArray& qpaPlatform);

// The X display the X platform connects to: -display on the command line, or else DISPLAY.
[[nodiscard]] QByteArray requestedDisplay(int argc, const char* const* argv, const QByteArray& display);

// The line (without the program's name) for platforms that did not start: for
// each one asked for, what it tried (the X display, the Wayland display) or
// that it is not installed; then the installed ones. In each of the
// terminal's languages, joined by " / ".
[[nodiscard]] QString windowSystemFailure(const QByteArray& platforms, const QByteArray& xDisplay,
                                          const QByteArray& waylandDisplay, const QStringList& installed,
                                          const Translate& translate);

// The keys of the platform plugins installed where Qt looks for them, sorted.
[[nodiscard]] QStringList installedPlatforms();

} // namespace app
