// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that acts only on keys pressed while it is shown: a key held down
// as it opens does nothing, by auto-repeat or by its release.

#include "GuardedDialog.h"
#include "GuiTestMain.h"
#include "widgets/HeldKeyGuard.h"

#include <QKeyEvent>

namespace {

// The X key codes of a PC keyboard, as the window system reports them.
struct Key {
    int code;
    quint32 scanCode;
    QString text;
};
const QHash<QString, Key> keys{
    {QStringLiteral("Return"), {Qt::Key_Return, 36, QStringLiteral("\r")}},
    {QStringLiteral("KP_Enter"), {Qt::Key_Enter, 104, QStringLiteral("\r")}},
    {QStringLiteral("space"), {Qt::Key_Space, 65, QStringLiteral(" ")}},
    {QStringLiteral("Tab"), {Qt::Key_Tab, 23, QStringLiteral("\t")}},
};

struct Dialog : GuardedDialog {
    Dialog() { new widgets::HeldKeyGuard(window); }

    // Steps like "press Return 100", "release space 133 repeat": a key event
    // at that time of the window system's clock, to the window shown on top.
    void send(const QString& step) {
        const QStringList word = step.split(u' ');
        const Key& key = keys[word[1]];
        const auto type = word[0] == QLatin1String("press") ? QEvent::KeyPress : QEvent::KeyRelease;
        QWindow* to = window.isVisible() ? window.windowHandle() : board.windowHandle();
        // As the platform hands it to the window, with the time the window system gave it.
        QKeyEvent event(type, key.code, Qt::NoModifier, key.scanCode, 0, 0, key.text,
                        word.size() > 3 && word[3] == QLatin1String("repeat"));
        event.setTimestamp(word[2].toULongLong());
        QCoreApplication::sendEvent(to, &event);
    }
};

} // namespace

class TestHeldKeyGuard : public QObject {
    Q_OBJECT

private slots:
    void keys_data() {
        QTest::addColumn<QStringList>("beforeOpening");
        QTest::addColumn<QStringList>("whileOpen");
        QTest::addColumn<int>("againClicks");
        QTest::addColumn<int>("quitClicks");

        // The X server repeats every 33 ms after a 660 ms delay; Qt flags a
        // pair as a repeat only when it has both events at hand.
        QTest::newRow("Return held: repeats Qt could not tell, then the release")
            << QStringList{"press Return 1000"}
            << QStringList{"release Return 1700", "press Return 1700", "release Return 1733",
                           "press Return 1733", "release Return 6000"}
            << 0 << 0;
        QTest::newRow("Return held: repeats Qt flagged")
            << QStringList{"press Return 1000"}
            << QStringList{"release Return 1700 repeat", "press Return 1700 repeat", "release Return 6000"}
            << 0 << 0;
        // A VNC viewer may forward the server's repeats as release/press pairs,
        // which its server stamps up to a few milliseconds apart.
        QTest::newRow("Return held through a VNC viewer: pairs a few ms apart")
            << QStringList{"press Return 1000"}
            << QStringList{"release Return 1700", "press Return 1701",   "release Return 1740",
                           "press Return 1740",   "release Return 1780", "press Return 1783",
                           "release Return 6000"}
            << 0 << 0;
        QTest::newRow("space held: a pair 29 ms apart is a repeat")
            << QStringList{"press space 1000"}
            << QStringList{"release space 1700", "press space 1729", "release space 6000"} << 0 << 0;
        QTest::newRow("Return held, released and pressed again 30 ms later acts")
            << QStringList{"press Return 1000"} << QStringList{"release Return 1700", "press Return 1730"}
            << 1 << 0;
        QTest::newRow("a pair of another key is not this one's repeat")
            << QStringList{"press Tab 1000"}
            << QStringList{"release Tab 1700", "press Return 1701", "release Return 1800"} << 1 << 0;
        QTest::newRow("keypad Enter held")
            << QStringList{"press KP_Enter 1000"}
            << QStringList{"release KP_Enter 1700", "press KP_Enter 1700", "release KP_Enter 6000"} << 0 << 0;
        QTest::newRow("space held: the release does not click")
            << QStringList{"press space 1000"}
            << QStringList{"release space 1700", "press space 1700", "release space 6000"} << 0 << 0;
        QTest::newRow("a key held since before the program started")
            << QStringList{} << QStringList{"release Return 6000"} << 0 << 0;

        QTest::newRow("Return pressed while shown acts at once")
            << QStringList{} << QStringList{"press Return 2000"} << 1 << 0;
        QTest::newRow("Return pressed again after a held one")
            << QStringList{"press Return 1000"}
            << QStringList{"release Return 1700", "press Return 1700", "release Return 2500",
                           "press Return 3000"}
            << 1 << 0;
        QTest::newRow("space pressed and released while shown")
            << QStringList{} << QStringList{"press space 2000", "release space 2100"} << 1 << 0;
        QTest::newRow("Return pressed while shown and held: one click")
            << QStringList{}
            << QStringList{"press Return 2000",   "release Return 2660", "press Return 2660",
                           "release Return 2693", "press Return 2693",   "release Return 3000"}
            << 1 << 0;
        QTest::newRow("a held key does not stop a fresh one")
            << QStringList{"press space 1000"}
            << QStringList{"press Tab 1500",   "release Tab 1550",  "release space 1700",
                           "press space 1700", "press Return 1800", "release space 6000"}
            << 0 << 1;
    }
    void keys() {
        QFETCH(QStringList, beforeOpening);
        QFETCH(QStringList, whileOpen);
        QFETCH(int, againClicks);
        QFETCH(int, quitClicks);
        Dialog d;
        QVERIFY(d.showBoard());
        for (const QString& step : beforeOpening)
            d.send(step);
        QVERIFY(d.show());
        for (const QString& step : whileOpen)
            d.send(step);
        QCOMPARE(d.againClicks.count(), againClicks);
        QCOMPARE(d.quitClicks.count(), quitClicks);
    }

    // Each opening starts afresh: a key pressed in one showing and released
    // after the next opening is a held key to that one.
    void heldAcrossAReopening() {
        Dialog d;
        QVERIFY(d.showBoard());
        QVERIFY(d.show());
        d.send(QStringLiteral("press Tab 1000"));
        d.window.hide();
        QVERIFY(d.show());
        d.send(QStringLiteral("release Tab 1500"));
        d.send(QStringLiteral("press Return 1600"));
        QCOMPARE(d.window.focusWidget(), d.again);
        QCOMPARE(d.againClicks.count(), 1);
    }
};

PIROLDA_GUI_TEST_MAIN(TestHeldKeyGuard)
#include "tst_heldkeyguard.moc"
