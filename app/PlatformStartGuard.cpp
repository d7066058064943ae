// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PlatformStartGuard.h"

#include <QCoreApplication>
#include <QDir>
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
    QByteArray platform;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};
StartState* startState = nullptr;

void passOn(QtMessageHandler handler, const HeldMessage& m) {
    const QByteArray category = m.category.toUtf8(), file = m.file.toUtf8(), function = m.function.toUtf8();
    const QMessageLogContext context(file.constData(), m.line, function.constData(), category.constData());
    handler(m.type, context, m.text);
}

void holdStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartState& state = *startState;
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fprintf(stderr,
                     "pirolda: cannot open a window: the platform \"%s\" did not start (installed: %s); "
                     "is DISPLAY or WAYLAND_DISPLAY set?\n",
                     state.platform.constData(), qPrintable(installedPlatforms().join(QLatin1String(", "))));
        // Qt's own account of it, without the abort and its advice to reinstall.
        for (const HeldMessage& m : state.held)
            passOn(state.previous, m);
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

} // namespace

QByteArray requestedPlatform(int argc, const char* const* argv, const QByteArray& qpaPlatform) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return argv[i + 1];
    }
    return qpaPlatform.isEmpty() ? QByteArray("xcb") : qpaPlatform;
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

PlatformStartGuard::PlatformStartGuard(int argc, char** argv) {
    startState = new StartState{requestedPlatform(argc, argv, qgetenv("QT_QPA_PLATFORM")), nullptr, {}};
    startState->previous = qInstallMessageHandler(holdStartMessages);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(startState->previous);
    for (const HeldMessage& m : startState->held)
        passOn(startState->previous, m);
    delete startState;
    startState = nullptr;
}

} // namespace app
