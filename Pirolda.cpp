// The program's entry: the application object, the program's windows and game, and the message loop.

#include "app/Program.h"
#include "game/ClockRandom.h"
#include "toolkit/Application.h"
#include "toolkit/CommandLine.h"
#include "toolkit/Screens.h"
#include "toolkit/SessionBus.h"

#include <QIcon>

int main(int argc, char** argv) {
    if (const auto exitCode = toolkit::handleCommandLine(argc, argv, QStringLiteral(PIROLDA_NAME),
                                                         QStringLiteral(PIROLDA_VERSION)))
        return *exitCode;
    toolkit::preferPlatformForSession();
    toolkit::avoidUnresponsiveSessionBus();
    toolkit::Application app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.zuborka.pirolda"));

    game::ClockRandom random;
    app::Program program(random);
    // Reading the icon's pictures wakes Qt's image plugins; the window need not wait for that.
    QObject::connect(
        &program.mainWindow(), &MainWindow::firstExposed, &app,
        [&app] {
            QIcon icon;
            for (const int size : {16, 32, 48})
                icon.addFile(QStringLiteral(":/resources/icons/pirolda-%1.png").arg(size));
            app.setWindowIcon(icon);
        },
        Qt::QueuedConnection);
    program.show();
    return app.exec();
}
