// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry: the command line, the language, the application object, the windows and game,
// and the message loop.

#include "app/CommandLine.h"
#include "app/FontSubstitutes.h"
#include "app/PlatformStartGuard.h"
#include "app/Program.h"
#include "app/ProgramIcon.h"
#include "app/Translations.h"
#include "game/ClockRandom.h"
#include "widgets/Application.h"

#ifdef PIROLDA_FREEDESKTOP
#include "app/BusCheck.h"
#include "app/PlatformChoice.h"
#endif
#ifdef PIROLDA_WINDOWS
#include "app/ParentConsole.h"
#endif

#include <QLocale>

#include <chrono>
#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
#ifdef PIROLDA_WINDOWS
    // Before anything is printed: the command prompt it was started from hears the answers.
    app::ParentConsole console;
#endif
    // The language follows the system; LANGUAGE=hu or LANGUAGE=en overrides it for one run.
    const QStringList languages = QLocale::system().uiLanguages();
    // The terminal's texts, loaded only for the help, an error or a window system that cannot start:
    // a game's start need not wait for them.
    std::optional<app::TerminalLanguages> terminal;
    const app::Translate translate = [&terminal, &languages](const char* context, const char* text) {
        if (!terminal)
            terminal.emplace(languages);
        return terminal->translate(context, text);
    };
    if (const auto exitCode = app::handleCommandLine(argc, argv, QStringLiteral(PIROLDA_NAME),
                                                     QStringLiteral(PIROLDA_VERSION), translate))
        return *exitCode;
#ifdef PIROLDA_WINDOWS
    console.leave();
#endif
    // The menu belongs in the game's fixed window, never in a desktop's global menu bar (macOS's, or a Linux
    // desktop's, which Qt would also ask for on the session bus while the window is built, and wait there).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
#ifdef PIROLDA_FREEDESKTOP
    app::preferPlatformForSession();
    // The desktop's platform theme and Qt's services speak to the session bus
    // while the application object is built; the accessibility services are
    // asked on while it is.
    app::BusCheck busCheck;
    busCheck.settleSessionBus();
#endif
    std::optional<app::PlatformStartGuard> platformGuard(std::in_place, argc, argv, translate);
    widgets::Application application(argc, argv);
    platformGuard.reset();
    const app::Translations translations(languages);
#ifdef PIROLDA_FREEDESKTOP
    busCheck.settleAccessibility();
    if (const char* leftOut = busCheck.leftOutText()) {
        QStringList lines = translate("BusCheck", leftOut);
        for (QString& line : lines) {
            if (line.contains(QLatin1String("%1")))
                line = line.arg(std::chrono::duration<double>(busCheck.patience()).count());
        }
        // The program's name as every other line on standard error has it.
        std::fprintf(stderr, "%s\n",
                     qPrintable(app::colonJoined(translate, QStringLiteral("pirolda"),
                                                 lines.join(QLatin1String(" / ")))));
    }
#endif
    QGuiApplication::setDesktopFileName(QStringLiteral(PIROLDA_APP_ID));
    app::registerFontSubstitutes();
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
