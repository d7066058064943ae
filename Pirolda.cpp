// The program's entry: the application, the five forms in their order of
// creation, the wiring between them, and the message loop.

#include "forms/Tabout.h"
#include "forms/Tkatt.h"
#include "forms/Tlejart.h"
#include "forms/option.h"
#include "forms/szabaly.h"
#include "game/ClockRandom.h"
#include "game/Game.h"
#include "toolkit/Application.h"
#include "toolkit/Label.h"
#include "toolkit/Screens.h"
#include "toolkit/SessionBus.h"

#include <QIcon>

int main(int argc, char** argv) {
    toolkit::preferPlatformForSession();
    toolkit::avoidUnresponsiveSessionBus();
    toolkit::Application app(argc, argv);
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/resources/icons/pirolda-%1.png").arg(size));
    app.setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.zuborka.pirolda"));

    game::ClockRandom random;
    TFoform Foform;
    game::Game game(Foform, random);
    Foform.FormCreate(game);

    Tnvjgy nvjgy(&Foform);
    TOptions Options(game, &Foform);
    Tszabalyok szabalyok(&Foform);
    TTime Time(game, Options, *Foform.talalatok, &Foform);

    game.bindSettings(Options);
    Foform.setDialogs(nvjgy, Options, szabalyok, Time);

    Foform.show();
    return app.exec();
}
