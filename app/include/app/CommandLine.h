// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program does with its command line, decided before any window
// system is touched, so that --help and --version answer without a display.

#include "app/Translations.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

struct CommandLineAnswer {
    bool startGame = true;
    int exitCode = 0; // when the game does not start
    QString output;   // for standard output
    QString error;    // for standard error
};

// The exit code of a command line that cannot be understood.
inline constexpr int UsageErrorExitCode = 2;

// `arguments` as in argv, the program's path first. Qt's own options (and
// their values) are left for the application object; anything else that is
// not ours is an error, and the game does not start.
[[nodiscard]] CommandLineAnswer answerCommandLine(const QStringList& arguments, const QString& name,
                                                  const QString& version, const Translate& translate);

// For main(): prints the answer, and returns the exit code when the program
// should end without starting the game.
[[nodiscard]] std::optional<int> handleCommandLine(int argc, const char* const* argv, const QString& name,
                                                   const QString& version, const Translate& translate);

} // namespace app
