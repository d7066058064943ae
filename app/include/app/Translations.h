// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The player's language: the first of the player's languages that the game
// speaks. Hungarian is the source, so a Hungarian player, or one who has
// chosen no language (C, POSIX), gets no translation of the game's texts; a
// player who speaks none of them gets English, and a player of a shipped
// translation gets it over English.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTranslator;

namespace app {

class Translations {
public:
    // For `uiLanguages` in the player's order (QLocale::system().uiLanguages()
    // follows LANGUAGE, a list such as ca:es, then LC_ALL, LC_MESSAGES and LANG).
    explicit Translations(const QStringList& uiLanguages);
    ~Translations();
    Translations(Translations&&) noexcept;
    Translations& operator=(Translations&&) noexcept;

    // The language whose texts the player reads: "hu" for the source, else a
    // shipped translation's language ("en", ...).
    [[nodiscard]] QString language() const;
    // Before an application object exists, as for the command line.
    [[nodiscard]] QString translate(const char* context, const char* sourceText) const;
    // Into the application object, once it exists, for every window made after
    // it; they stay installed while this lives.
    void install() const;

private:
    void speakEnglish();

    // English first, the player's own last, as Qt searches the installed ones backwards.
    std::vector<std::unique_ptr<QTranslator>> translators_;
    QString language_;
};

// A text for the terminal in each language it is printed in, one after the other.
using Translate = std::function<QStringList(const char* context, const char* sourceText)>;

// "name: text" for the terminal, punctuated as its first language wants it
// (French puts a space before the colon).
[[nodiscard]] QString colonJoined(const Translate& translate, const QString& name, const QString& text);

// The languages of what the program prints on a terminal (the help, the
// one-line messages): the player's own alone; where none is chosen (C,
// POSIX), Hungarian and then English, as anyone may be reading.
class TerminalLanguages {
public:
    explicit TerminalLanguages(const QStringList& uiLanguages);
    [[nodiscard]] QStringList translate(const char* context, const char* sourceText) const;

private:
    std::vector<Translations> languages_;
};

} // namespace app
