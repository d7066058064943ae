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

bool readsSource(const QString& firstLanguage) {
    return firstLanguage.isEmpty() || firstLanguage == u"C" ||
           QLocale(firstLanguage).language() == QLocale::Hungarian;
}

std::unique_ptr<QTranslator> load(const QLocale& locale, const QString& prefix, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, prefix, QString(), folder))
        return nullptr;
    return translator;
}

} // namespace

Translations::Translations(const QStringList& uiLanguages) : language_(QStringLiteral("hu")) {
    const QString first = uiLanguages.value(0);
    if (readsSource(first))
        return;
    if (auto english = load(QLocale(QLocale::English), Prefix, Folder)) {
        translators_.push_back(std::move(english));
        language_ = English;
    }
    const QLocale locale(first);
    if (locale.language() == QLocale::English)
        return;
    if (auto own = load(locale, Prefix, Folder)) {
        language_ = own->language();
        translators_.push_back(std::move(own));
        // Qt's own texts (a field's context menu, say) in the same language, where the system has them.
        if (auto qt =
                load(locale, QStringLiteral("qtbase_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            translators_.push_back(std::move(qt));
    }
}

Translations Translations::forHelp(const QStringList& uiLanguages) {
    Translations translations(uiLanguages);
    if (translations.translators_.empty())
        return Translations({English});
    return translations;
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

} // namespace app
