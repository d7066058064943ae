// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which window system the program asks Qt for on a freedesktop desktop.

#include "app/PlatformChoice.h"

#include <QTest>

// Checks how the program picks a Qt platform from the environment. platformPreference is tested as
// a plain function of four values, and preferPlatformForSession through the real variables of the
// process. The second test changes those variables and doesn't restore them, but the table is
// unaffected, as it passes its values in.
class TestPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void platformPreference_data() {
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen"); // empty: Qt's own choice
        QTest::newRow("Wayland session with an X server: X first")
            << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray("xcb;wayland");
        // One sign of Wayland is enough: the display name here, the session type in the next row.
        QTest::newRow("Wayland display without a session type")
            << QByteArray() << QByteArray() << QByteArray("wayland-1") << QByteArray(":1")
            << QByteArray("xcb;wayland");
        QTest::newRow("Wayland session type without a display name")
            << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray(":0")
            << QByteArray("xcb;wayland");
        // Without an X display there is nothing to put before Wayland, so the choice is left to
        // Qt.
        QTest::newRow("Wayland session without an X server")
            << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray()
            << QByteArray();
        QTest::newRow("the player chose Wayland")
            << QByteArray("wayland") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray();
        // Any value the player has set counts, even one that has nothing to do with X or Wayland.
        QTest::newRow("the player chose VNC") << QByteArray("vnc:port=5900") << QByteArray("wayland")
                                              << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
        QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray(":0")
                                     << QByteArray();
        QTest::newRow("no display at all")
            << QByteArray() << QByteArray("tty") << QByteArray() << QByteArray() << QByteArray();
    }
    void platformPreference() {
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        // Having no preference becomes an empty array, which is how the table writes Qt's own
        // choice.
        QCOMPARE(app::platformPreference(qpaPlatform, sessionType, waylandDisplay, display).value_or(""),
                 chosen);
    }

    // The player's choice reaches Qt untouched; under a Wayland session with
    // an X server the program's own preference is set.
    void preferPlatformForSessionSetsTheVariable() {
        // A Wayland display and an X display are enough for a preference, as in the table's second
        // row, so the session type is not set here.
        qputenv("WAYLAND_DISPLAY", "wayland-9");
        qputenv("DISPLAY", ":9");
        qputenv("QT_QPA_PLATFORM", "wayland");
        app::preferPlatformForSession();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("wayland"));
        // The player's value has to go first. While it is set, the second call would leave
        // "wayland" in place.
        qunsetenv("QT_QPA_PLATFORM");
        app::preferPlatformForSession();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));
    }
};

// Qt reads the platform variable when a graphical application object is created. None is created
// here, so the values set above load no platform.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
