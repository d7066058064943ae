// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

namespace {

const QString Folder = QStringLiteral(":/i18n");
const QString Prefix = QStringLiteral("pirolda_");
const QString English = QStringLiteral("en");

bool choosesNone(const QString& firstLanguage) {
    return firstLanguage.isEmpty() || firstLanguage == u"C";
}

std::unique_ptr<QTranslator> load(const QLocale& locale, const QString& prefix, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, prefix, QString(), folder))
        return nullptr;
    return translator;
}

// Qt's own texts (a field's context menu, say) in the player's language: built in where a system
// keeps no shared copy (Windows), else the system's, where it has them.
std::unique_ptr<QTranslator> loadQt(const QLocale& locale) {
    if (auto builtIn = load(locale, QStringLiteral("qtbase_"), Folder))
        return builtIn;
    return load(locale, QStringLiteral("qtbase_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace

Translations::Translations(const QStringList& uiLanguages) : language_(QStringLiteral("hu")) {
    if (choosesNone(uiLanguages.value(0)))
        return;
    // The first language of the list that the game speaks, as gettext reads LANGUAGE=ca:es.
    for (const QString& entry : uiLanguages) {
        const QLocale locale(entry);
        if (locale.language() == QLocale::Hungarian) {
            if (auto qt = loadQt(locale))
                translators_.push_back(std::move(qt));
            return;
        }
        if (locale.language() == QLocale::English)
            break;
        if (auto own = load(locale, Prefix, Folder)) {
            speakEnglish();
            language_ = own->language();
            translators_.push_back(std::move(own));
            if (auto qt = loadQt(locale))
                translators_.push_back(std::move(qt));
            return;
        }
    }
    speakEnglish();
}

void Translations::speakEnglish() {
    if (auto english = load(QLocale(QLocale::English), Prefix, Folder)) {
        translators_.push_back(std::move(english));
        language_ = English;
    }
}

Translations::~Translations() = default;
Translations::Translations(Translations&&) noexcept = default;
Translations& Translations::operator=(Translations&&) noexcept = default;

QString Translations::language() const {
    return language_;
}

QString Translations::translate(const char* context, const char* sourceText) const {
    for (auto it = translators_.rbegin(); it != translators_.rend(); ++it) {
        const QString text = (*it)->translate(context, sourceText);
        if (!text.isNull())
            return text;
    }
    return QString::fromUtf8(sourceText);
}

void Translations::install() const {
    for (const auto& translator : translators_)
        QCoreApplication::installTranslator(translator.get());
}

QString colonJoined(const Translate& translate, const QString& name, const QString& text) {
    //: On the terminal: %1 a name or a label (pirolda, an error, "see"), %2 what follows it. Only the
    //: punctuation between them is to translate.
    const char* const Pattern = QT_TRANSLATE_NOOP("Terminal", "%1: %2");
    return translate("Terminal", Pattern).value(0).arg(name, text);
}

TerminalLanguages::TerminalLanguages(const QStringList& uiLanguages) {
    if (choosesNone(uiLanguages.value(0))) {
        languages_.emplace_back(QStringList());
        languages_.emplace_back(QStringList{English});
    } else {
        languages_.emplace_back(uiLanguages);
    }
}

QStringList TerminalLanguages::translate(const char* context, const char* sourceText) const {
    QStringList texts;
    for (const Translations& language : languages_)
        texts << language.translate(context, sourceText);
    return texts;
}

} // namespace app
