// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QStringList>

namespace app {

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

} // namespace app
