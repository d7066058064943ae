// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says when no window system starts.

#include "app/PlatformStartGuard.h"

#include <QTest>

namespace {

// Two languages, as where none is chosen: the source, then one that marks what it translated.
QStringList sourceThenMarked(const char*, const char* text) {
    return {QString::fromUtf8(text), QStringLiteral("<%1>").arg(QString::fromUtf8(text))};
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // The line says what each platform asked for tried, never asks whether a
    // display is set when one is, and names the installed platforms.
    void windowSystemFailure_data() {
        QTest::addColumn<QByteArray>("platforms");
        QTest::addColumn<QByteArray>("xDisplay");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QString>("tried"); // in the source language
        QTest::newRow("X server that does not answer")
            << QByteArray("xcb") << QByteArray(":5") << QByteArray()
            << "„xcb”: nem érhető el a(z) „:5” X-kijelző";
        QTest::newRow("no X display") << QByteArray("xcb") << QByteArray() << QByteArray("wayland-1")
                                      << "„xcb”: nincs X-kijelző (a DISPLAY nincs beállítva)";
        QTest::newRow("X, then Wayland")
            << QByteArray("xcb;wayland") << QByteArray(":0") << QByteArray("wayland-1")
            << "„xcb”: nem érhető el a(z) „:0” X-kijelző; „wayland”: nem érhető el a(z) „wayland-1” "
               "Wayland-kijelző";
        QTest::newRow("Wayland's default display")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray()
            << "„wayland”: nem érhető el a(z) „wayland-0” Wayland-kijelző";
        QTest::newRow("not installed")
            << QByteArray("nonsense") << QByteArray(":0") << QByteArray() << "nincs „nonsense” nevű platform";
        QTest::newRow("options after the name")
            << QByteArray("vnc:port=5901") << QByteArray() << QByteArray() << "„vnc”: nem indult el";
    }
    void windowSystemFailure() {
        QFETCH(QByteArray, platforms);
        QFETCH(QByteArray, xDisplay);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QString, tried);
        const QStringList installed{QStringLiteral("offscreen"), QStringLiteral("vnc"),
                                    QStringLiteral("wayland"), QStringLiteral("xcb")};
        const QString line =
            app::windowSystemFailure(platforms, xDisplay, waylandDisplay, installed, &sourceThenMarked);
        const QString source =
            QStringLiteral("nem nyílik meg az ablak: %1 (telepített platformok: offscreen, vnc, "
                           "wayland, xcb)")
                .arg(tried);
        // The marked language's phrases are its own: each in its brackets.
        QVERIFY2(line.startsWith(source + QStringLiteral(" / <nem nyílik meg az ablak: <")),
                 qPrintable(line));
        QVERIFY(!line.contains(u'\n'));
        QVERIFY(!line.contains(QLatin1String("DISPLAY")) || xDisplay.isEmpty());
    }

    void theDisplayAskedFor() {
        const char* const withOption[] = {"pirolda", "-display", ":7"};
        QCOMPARE(app::requestedDisplay(3, withOption, ":1"), QByteArray(":7"));
        const char* const without[] = {"pirolda", "-platform", "xcb"};
        QCOMPARE(app::requestedDisplay(3, without, ":1"), QByteArray(":1"));
    }
};

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
