// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PlatformStartGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace app {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category, file, function, text;
    int line;
};

// What the guard knows while the application object is being built.
struct StartState {
    QByteArray platform, xDisplay;
    Translate translate;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};
StartState* startState = nullptr;

void passOn(QtMessageHandler handler, const HeldMessage& m) {
    const QByteArray category = m.category.toUtf8(), file = m.file.toUtf8(), function = m.function.toUtf8();
    const QMessageLogContext context(file.constData(), m.line, function.constData(), category.constData());
    handler(m.type, context, m.text);
}

const char* const Context = "Startup";

//: The one line when no window can open; %1: what each platform tried (the texts below, joined by "; "), %2:
//: the installed platforms.
const char* const NoWindow =
    QT_TRANSLATE_NOOP("Startup", "nem nyílik meg az ablak: %1 (telepített platformok: %2)");
//: A platform asked for that is not installed; %1: its name.
const char* const NotInstalled = QT_TRANSLATE_NOOP("Startup", "nincs „%1” nevű platform");
//: %1: the platform (xcb), %2: the X display it could not connect to (:0).
const char* const NoXServer = QT_TRANSLATE_NOOP("Startup", "„%1”: nem érhető el a(z) „%2” X-kijelző");
//: %1: the platform (xcb); keep DISPLAY, the environment variable's name.
const char* const NoXDisplay =
    QT_TRANSLATE_NOOP("Startup", "„%1”: nincs X-kijelző (a DISPLAY nincs beállítva)");
//: %1: the platform (wayland), %2: the Wayland display it could not connect to (wayland-0).
const char* const NoCompositor =
    QT_TRANSLATE_NOOP("Startup", "„%1”: nem érhető el a(z) „%2” Wayland-kijelző");
//: %1: a platform that failed for reasons of its own (offscreen, vnc, ...).
const char* const DidNotStart = QT_TRANSLATE_NOOP("Startup", "„%1”: nem indult el");

// Qt's account of a platform that did not start is for whoever debugs its plugins.
bool showQtAccount() {
    return qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0;
}

void holdStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartState& state = *startState;
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QString line = windowSystemFailure(state.platform, state.xDisplay, qgetenv("WAYLAND_DISPLAY"),
                                                 installedPlatforms(), state.translate);
        std::fprintf(stderr, "%s\n",
                     colonJoined(state.translate, QStringLiteral("pirolda"), line).toLocal8Bit().constData());
        if (showQtAccount()) {
            for (const HeldMessage& m : state.held)
                passOn(state.previous, m);
        }
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    state.held.push_back({type, QString::fromUtf8(context.category), QString::fromUtf8(context.file),
                          QString::fromUtf8(context.function), text, context.line});
    if (type == QtFatalMsg) {
        for (const HeldMessage& m : state.held)
            passOn(state.previous, m);
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// Qt 6.5 and later warn that xcb needs libxcb-cursor whenever xcb fails to
// start, whatever the reason (no X display, as under Wayland); where a later
// platform of the list started, the game lacks nothing.
bool isXcbCursorHintAfterAnotherStarted(const HeldMessage& m) {
    return m.text.startsWith(QLatin1String("From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed")) &&
           QGuiApplication::platformName() != QLatin1String("xcb");
}
#endif

} // namespace

QByteArray requestedPlatform(int argc, const char* const* argv, const QByteArray& qpaPlatform) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return argv[i + 1];
    }
    return qpaPlatform.isEmpty() ? QByteArray("xcb") : qpaPlatform;
}

QByteArray requestedDisplay(int argc, const char* const* argv, const QByteArray& display) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return argv[i + 1];
    }
    return display;
}

QString windowSystemFailure(const QByteArray& platforms, const QByteArray& xDisplay,
                            const QByteArray& waylandDisplay, const QStringList& installed,
                            const Translate& translate) {
    const auto texts = [&translate](const char* source, const QString& a, const QString& b = QString()) {
        QStringList all = translate(Context, source);
        for (QString& text : all)
            text = b.isNull() ? text.arg(a) : text.arg(a, b);
        return all;
    };
    // One list of phrases per language.
    QList<QStringList> tried;
    for (const QByteArray& entry : platforms.split(';')) {
        // A platform's options follow its name after a colon (vnc:port=5901).
        const QString name = QString::fromLocal8Bit(entry.split(':').constFirst());
        if (name.isEmpty())
            continue;
        QStringList phrases;
        if (!installed.contains(name))
            phrases = texts(NotInstalled, name);
        else if (name == u"xcb")
            phrases = xDisplay.isEmpty() ? texts(NoXDisplay, name)
                                         : texts(NoXServer, name, QString::fromLocal8Bit(xDisplay));
        else if (name.startsWith(u"wayland"))
            // As libwayland does, the default display where none is named.
            phrases = texts(NoCompositor, name,
                            waylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                                     : QString::fromLocal8Bit(waylandDisplay));
        else
            phrases = texts(DidNotStart, name);
        tried << phrases;
    }
    const QStringList lines = translate(Context, NoWindow);
    QStringList result;
    for (qsizetype language = 0; language < lines.size(); ++language) {
        QStringList phrases;
        for (const QStringList& phrase : tried)
            phrases << phrase.value(language);
        result << lines.at(language).arg(phrases.join(QLatin1String("; ")),
                                         installed.join(QLatin1String(", ")));
    }
    return result.join(QLatin1String(" / "));
}

QStringList installedPlatforms() {
    QStringList folders = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"))
                              .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QLatin1String("/platforms");
    QStringList keys;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QPluginLoader plugin(dir.filePath(file));
            for (const auto key : plugin.metaData()
                                      .value(QLatin1String("MetaData"))
                                      .toObject()
                                      .value(QLatin1String("Keys"))
                                      .toArray())
                keys << key.toString();
        }
    }
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

PlatformStartGuard::PlatformStartGuard(int argc, char** argv, Translate translate) {
    startState = new StartState{requestedPlatform(argc, argv, qgetenv("QT_QPA_PLATFORM")),
                                requestedDisplay(argc, argv, qgetenv("DISPLAY")),
                                std::move(translate),
                                nullptr,
                                {}};
    startState->previous = qInstallMessageHandler(holdStartMessages);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(startState->previous);
    for (const HeldMessage& m : startState->held) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        if (isXcbCursorHintAfterAnotherStarted(m) && !showQtAccount())
            continue;
#endif
        passOn(startState->previous, m);
    }
    delete startState;
    startState = nullptr;
}

} // namespace app
