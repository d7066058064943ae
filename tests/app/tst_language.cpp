// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which language the player reads: Hungarian, the source, for a Hungarian or
// unset locale; English for any other, unless that language's own ships.

#include "app/CommandLine.h"
#include "app/Translations.h"

#include <QCoreApplication>
#include <QTest>

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void firstLanguageChooses_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("leftWord");
        using L = QStringList;
        QTest::newRow("nothing chosen") << L{} << "hu"
                                        << "Bal";
        QTest::newRow("C or POSIX") << L{"C"} << "hu"
                                    << "Bal";
        QTest::newRow("hu_HU") << L{"hu-HU", "hu-Latn-HU", "hu"} << "hu"
                               << "Bal";
        QTest::newRow("LANGUAGE=hu:en") << L{"hu", "hu-Latn-HU", "hu-HU", "en"} << "hu"
                                        << "Bal";
        QTest::newRow("LANGUAGE=en") << L{"en", "en-Latn-US", "en-US"} << "en"
                                     << "Left";
        QTest::newRow("en_GB") << L{"en-GB", "en-Latn-GB", "en"} << "en"
                               << "Left";
        QTest::newRow("de_DE: none ships") << L{"de-DE", "de-Latn-DE", "de"} << "en"
                                           << "Left";
        QTest::newRow("only the first counts") << L{"de", "hu"} << "en"
                                               << "Left";
        QTest::newRow("pt_BR") << L{"pt-BR", "pt-Latn-BR", "pt"} << "en"
                               << "Left";
    }
    void firstLanguageChooses() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, language);
        QFETCH(QString, leftWord);
        const app::Translations translations(uiLanguages);
        QCOMPARE(translations.language(), language);
        QCOMPARE(translations.translate("Target", "Bal"), leftWord);
        translations.install();
        QCOMPARE(QCoreApplication::translate("Target", "Bal"), leftWord);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Lássuk, mennyire vagy gyors!"),
                 language == u"hu" ? QStringLiteral("Lássuk, mennyire vagy gyors!")
                                   : QStringLiteral("Let's see how fast you are!"));
    }

    void translatorsLeaveWithTheirOwner() {
        {
            const app::Translations english({"en"});
            english.install();
            QCOMPARE(QCoreApplication::translate("Target", "Jobb"), QStringLiteral("Right"));
        }
        QCOMPARE(QCoreApplication::translate("Target", "Jobb"), QStringLiteral("Jobb"));
    }

    // The help's second half is never Hungarian twice over.
    void helpIsHungarianThenEnglish_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::newRow("Hungarian") << QStringList{"hu-HU"};
        QTest::newRow("C") << QStringList{"C"};
        QTest::newRow("English") << QStringList{"en-US"};
        QTest::newRow("German") << QStringList{"de-DE"};
    }
    void helpIsHungarianThenEnglish() {
        QFETCH(QStringList, uiLanguages);
        const auto help = app::Translations::forHelp(uiLanguages);
        const auto translate = [&help](const char* context, const char* text) {
            return help.translate(context, text);
        };
        const QString text =
            app::answerCommandLine({"pirolda", "--help"}, "Pirolda", "1.0", translate).output;
        const qsizetype english = text.indexOf(u"Usage: pirolda [OPTION]... [Qt options]\n");
        QVERIFY2(english > 0, qPrintable(text));
        QVERIFY(text.startsWith(u"Használat: pirolda [KAPCSOLÓ]..."));
        for (const char* line :
             {"  -h, --help     show this help\n", "  -v, --version  show the program's name and version\n"})
            QVERIFY2(text.indexOf(QString::fromUtf8(line)) > english, line);
        const QString error =
            app::answerCommandLine({"pirolda", "--nope"}, "Pirolda", "1.0", translate).error;
        QCOMPARE(error, QStringLiteral("pirolda: ismeretlen kapcsoló / unknown option: --nope\n"
                                       "Lásd / see: pirolda --help\n"));
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
