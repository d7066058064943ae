// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry: the command line, the language, the application object, the windows and game,
// and the message loop.

#include "app/CommandLine.h"
#include "app/FontSubstitutes.h"
#include "app/PlatformChoice.h"
#include "app/PlatformStartGuard.h"
#include "app/Program.h"
#include "app/ProgramIcon.h"
#include "app/SessionBus.h"
#include "app/Translations.h"
#include "game/ClockRandom.h"
#include "widgets/Application.h"

#include <QLocale>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    // The language follows the system; LANGUAGE=hu or LANGUAGE=en overrides it for one run.
    const QStringList languages = QLocale::system().uiLanguages();
    {
        // Loaded only for the help or an error: a game's start need not wait for it.
        std::optional<app::Translations> help;
        const auto translate = [&help, &languages](const char* context, const char* text) {
            if (!help)
                help = app::Translations::forHelp(languages);
            return help->translate(context, text);
        };
        if (const auto exitCode = app::handleCommandLine(argc, argv, QStringLiteral(PIROLDA_NAME),
                                                         QStringLiteral(PIROLDA_VERSION), translate))
            return *exitCode;
    }
    app::preferPlatformForSession();
    if (const QString leftOut = app::avoidUnresponsiveSessionBus(); !leftOut.isEmpty())
        std::fprintf(stderr, "%s: %s\n", PIROLDA_NAME, qPrintable(leftOut));
    std::optional<app::PlatformStartGuard> platformGuard(std::in_place, argc, argv);
    widgets::Application application(argc, argv);
    platformGuard.reset();
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.zuborka.pirolda"));
    app::registerFontSubstitutes();
    const app::Translations translations(languages);
    translations.install();

    game::ClockRandom random;
    app::Program program(random);
    // Reading the icon's pictures wakes Qt's image plugins; the window need not wait for that.
    QObject::connect(
        &program.mainWindow(), &MainWindow::firstExposed, &application,
        [&application] { application.setWindowIcon(app::programIcon()); }, Qt::QueuedConnection);
    program.show();
    return application.exec();
}
