// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FontSubstitutes.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

namespace app {

void registerFontSubstitutes() {
#ifdef Q_OS_WIN
    // Windows has "MS Sans Serif" as a bitmap font, which Qt would take, and
    // which does not scale at 125 % or 150 %. Outline faces only, then, and
    // first of them the TrueType face with its metrics.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"));
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::ForceOutline);
    QGuiApplication::setFont(font);
#endif
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
}

} // namespace app
