#pragma once

// The five forms created and wired as the program's entry does, with the
// random source injected so that places and words are known.

#include "../game/FakeView.h"
#include "forms/Tabout.h"
#include "forms/Tkatt.h"
#include "forms/Tlejart.h"
#include "forms/option.h"
#include "forms/szabaly.h"
#include "game/Game.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpeedButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>

struct Program {
    FakeRandom random;
    TFoform Foform;
    game::Game game{Foform, random};
    bool created = (random.draws = {100, 200, 30}, Foform.FormCreate(game), true); // top 100, left 200, "Bal"
    Tnvjgy nvjgy{&Foform};
    TOptions Options{game, &Foform};
    Tszabalyok szabalyok{&Foform};
    TTime Time{game, Options, *Foform.talalatok, &Foform};

    Program() {
        game.bindSettings(Options);
        Foform.setDialogs(nvjgy, Options, szabalyok, Time);
    }

    bool show() {
        Foform.show();
        Foform.activateWindow();
        return QTest::qWaitForWindowActive(&Foform);
    }

    QWindow* window() const { return Foform.windowHandle(); }

    // The target's centre in the main window's coordinates.
    QPoint onTarget() const { return Foform.gomb->mapTo(&Foform, Foform.gomb->rect().center()); }
    QPoint onBoard() const {
        const QRect target = Foform.gomb->geometry();
        const QPoint corner = target.bottom() < 380 ? QPoint(5, 395) : QPoint(5, 5);
        return Foform.Panel->mapTo(&Foform, corner);
    }

    void click(Qt::MouseButton button, QPoint at) {
        QTest::mouseMove(window(), at);
        QTest::mouseClick(window(), button, {}, at);
    }

    int hits() const { return Foform.talalatok->text().toInt(); }
};

// Acts in a modal dialog once it is the active modal window. Set up before the
// call that opens the dialog, since that call returns only when it is closed.
// It polls rather than waits: the dialog's own loop runs above the caller.
// If the dialog does not open within five seconds, `opened` stays false.
inline void whenModal(QWidget& dialog, std::function<void()> act, bool* opened = nullptr) {
    auto* poll = new QTimer(&dialog);
    auto* deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(
        poll, &QTimer::timeout, &dialog, [&dialog, poll, deadline, act = std::move(act), opened] {
            // Active too, so that a click moves the focus as it would for a player.
            const bool ready = QApplication::activeModalWidget() == &dialog && dialog.isActiveWindow();
            if (!ready && deadline->elapsed() < 5000)
                return;
            poll->deleteLater();
            delete deadline;
            if (opened)
                *opened = ready;
            if (ready)
                act();
        });
    poll->start(5);
}
