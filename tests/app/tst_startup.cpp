// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says when no window system starts.

#include "app/PlatformStartGuard.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>

namespace {

// Two languages, as where none is chosen: the source, then one that marks what it translated.
QStringList sourceThenMarked(const char*, const char* text) {
    return {QString::fromUtf8(text), QStringLiteral("<%1>").arg(QString::fromUtf8(text))};
}

#ifdef PIROLDA_FREEDESKTOP
QStringList passedOn;
void keep(QtMsgType, const QMessageLogContext& context, const QString& text) {
    passedOn << QStringLiteral("%1: %2").arg(QString::fromUtf8(context.category), text);
}
#endif

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    int argumentCount = 1;
    char programName[8] = "pirolda";
    char* arguments[2] = {programName, nullptr};
    std::unique_ptr<QGuiApplication> application;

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

#ifdef PIROLDA_FREEDESKTOP
    // X11 asked for first, with no display to connect to, and a later platform that starts: the
    // game starts on it, and Qt's hint that X11 needs libxcb-cursor (Qt 6.5 and later) is not passed on.
    // Only freedesktop builds have X11 to ask for first.
    void aLaterPlatformStartsAndNothingIsSaidOfTheFirst() {
        qunsetenv("DISPLAY");
        qunsetenv("QT_DEBUG_PLUGINS");
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
        const QtMessageHandler before = qInstallMessageHandler(keep);
        {
            const app::PlatformStartGuard guard(1, arguments, sourceThenMarked);
            application = std::make_unique<QGuiApplication>(argumentCount, arguments);
        }
        qInstallMessageHandler(before);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY2(passedOn.filter(QStringLiteral("xcb-cursor")).isEmpty(), qPrintable(passedOn.join(u'\n')));
    }
#endif

    void theDisplayAskedFor() {
        const char* const withOption[] = {"pirolda", "-display", ":7"};
        QCOMPARE(app::requestedDisplay(3, withOption, ":1"), QByteArray(":7"));
        const char* const without[] = {"pirolda", "-platform", "xcb"};
        QCOMPARE(app::requestedDisplay(3, without, ":1"), QByteArray(":1"));
    }
};

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
