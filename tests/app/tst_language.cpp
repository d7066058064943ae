// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which language the player reads: Hungarian, the source, for a Hungarian or
// unset locale; else the first of the player's languages that ships, English
// where none does; and Qt's own texts in the same language.

#include "app/CommandLine.h"
#include "app/Translations.h"

#include <QCoreApplication>
#include <QTest>

// Checks which language app::Translations and app::TerminalLanguages pick from a list of locale
// names, and the texts that follow from it. firstLanguageChooses asks a Translations object
// directly, then installs it and asks again through QCoreApplication. Installed translators are
// shared by the whole process, so the tests depend on each Translations object taking its own away
// when it is destroyed. terminalLanguages installs nothing: it hands TerminalLanguages to
// answerCommandLine as the translation and compares the printed text.
class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    // The language lists are passed in as data, so the results don't depend on the locale of the
    // machine that runs the test.
    void firstLanguageChooses_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        // The bare language code, without script or region: "de-AT" is expected to give "de".
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("leftWord");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("qtUndo"); // Qt's own, in a field's context menu
        using L = QStringList;
        const QString hu = QStringLiteral("Lássuk, mennyire vagy gyors!");
        const QString en = QStringLiteral("Let’s See How Fast You Are!");
        // With nothing chosen the program's own texts are Hungarian, yet Qt's stay in their
        // English source, "&Undo". The same holds for C. Only a list that names Hungarian brings
        // "&Visszavonás".
        QTest::newRow("nothing chosen") << L{} << "hu"
                                        << "Bal" << hu << "&Undo";
        QTest::newRow("C or POSIX") << L{"C"} << "hu"
                                    << "Bal" << hu << "&Undo";
        QTest::newRow("hu_HU") << L{"hu-HU", "hu-Latn-HU", "hu"} << "hu"
                               << "Bal" << hu << "&Visszavonás";
        // English comes last in the list and must not win, although it is a language that ships.
        QTest::newRow("LANGUAGE=hu:en") << L{"hu", "hu-Latn-HU", "hu-HU", "en"} << "hu"
                                        << "Bal" << hu << "&Visszavonás";
        QTest::newRow("LANGUAGE=en") << L{"en", "en-Latn-US", "en-US"} << "en"
                                     << "Left" << en << "&Undo";
        // The region doesn't matter: British English gets the same texts as the row for American
        // English.
        QTest::newRow("en_GB") << L{"en-GB", "en-Latn-GB", "en"} << "en"
                               << "Left" << en << "&Undo";
        QTest::newRow("de_DE") << L{"de-DE", "de-Latn-DE", "de"} << "de"
                               << "Links"
                               << "Wie schnell bist du?"
                               << "&Rückgängig";
        QTest::newRow("de_AT") << L{"de-AT", "de-Latn-AT", "de"} << "de"
                               << "Links"
                               << "Wie schnell bist du?"
                               << "&Rückgängig";
        // French puts a no-break space before the exclamation mark. An ordinary space in the
        // translation would look the same on screen and fail here.
        QTest::newRow("fr_FR") << L{"fr-FR", "fr-Latn-FR", "fr"} << "fr"
                               << "gauche"
                               << "Voyons si tu es rapide\u00a0!"
                               << "&Annuler";
        QTest::newRow("es_ES") << L{"es-ES", "es-Latn-ES", "es"} << "es"
                               << "izq."
                               << "¡A ver lo rápido que eres!"
                               << "&Deshacer";
        // Hungarian further down the list doesn't bring back the source texts once German has been
        // found.
        QTest::newRow("the first it speaks counts") << L{"de", "hu"} << "de"
                                                    << "Links"
                                                    << "Wie schnell bist du?"
                                                    << "&Rückgängig";
        // A language was asked for, so the fallback is English and not the Hungarian source,
        // unlike the rows with an empty list or C.
        QTest::newRow("pt_BR: none ships") << L{"pt-BR", "pt-Latn-BR", "pt"} << "en"
                                           << "Left" << en << "&Undo";
        // LANGUAGE lists, as Qt reads them: each entry with its likely forms after it.
        QTest::newRow("LANGUAGE=ca:es") << L{"ca", "ca-Latn-ES", "ca-ES", "es", "es-Latn-ES", "es-ES"} << "es"
                                        << "izq."
                                        << "¡A ver lo rápido que eres!"
                                        << "&Deshacer";
        // The three Galician forms are passed over and "es" is the first that ships. English must
        // not step in while the list still has entries to try.
        QTest::newRow("LANGUAGE=gl:es") << L{"gl", "gl-Latn-ES", "gl-ES", "es", "es-Latn-ES", "es-ES"} << "es"
                                        << "izq."
                                        << "¡A ver lo rápido que eres!"
                                        << "&Deshacer";
        // Here the bare "pt" comes after its longer forms, whereas the rows above start with the
        // bare code. The result may not depend on that order.
        QTest::newRow("LANGUAGE=pt_BR:es")
            << L{"pt-BR", "pt-Latn-BR", "pt", "es", "es-Latn-ES", "es-ES"} << "es"
            << "izq."
            << "¡A ver lo rápido que eres!"
            << "&Deshacer";
        QTest::newRow("LANGUAGE=oc:fr") << L{"oc", "oc-Latn-FR", "oc-FR", "fr", "fr-Latn-FR", "fr-FR"} << "fr"
                                        << "gauche"
                                        << "Voyons si tu es rapide\u00a0!"
                                        << "&Annuler";
        QTest::newRow("LANGUAGE=lb:de") << L{"lb", "lb-Latn-LU", "lb-LU", "de", "de-Latn-DE", "de-DE"} << "de"
                                        << "Links"
                                        << "Wie schnell bist du?"
                                        << "&Rückgängig";
        // Hungarian is the source, but it counts as a language that ships: the search stops there
        // and doesn't go on to Spanish.
        QTest::newRow("LANGUAGE=ca:hu:es")
            << L{"ca", "ca-Latn-ES", "ca-ES", "hu", "hu-Latn-HU", "hu-HU", "es"} << "hu"
            << "Bal" << hu << "&Visszavonás";
        // English is found here as a choice of its own, not as the fallback, so Spanish after it
        // is not reached.
        QTest::newRow("LANGUAGE=ca:en:es")
            << L{"ca", "ca-Latn-ES", "ca-ES", "en", "en-Latn-US", "en-US", "es"} << "en"
            << "Left" << en << "&Undo";
        // The list holds no bare "de", so "de-AT" itself has to lead to German. If only exact
        // codes counted, the answer would be French.
        QTest::newRow("LANGUAGE=de_AT:fr") << L{"de-AT", "de-Latn-AT", "fr", "fr-Latn-FR", "fr-FR"} << "de"
                                           << "Links"
                                           << "Wie schnell bist du?"
                                           << "&Rückgängig";
        // An unknown code reads as C: further down the list it chooses nothing.
        QTest::newRow("LANGUAGE=xx:fr") << L{"xx", "C", "fr", "fr-Latn-FR", "fr-FR"} << "fr"
                                        << "gauche"
                                        << "Voyons si tu es rapide\u00a0!"
                                        << "&Annuler";
        // Six entries but only two languages, neither of which ships, so the whole list is
        // searched before English is taken.
        QTest::newRow("LANGUAGE=ca:oc: none ships")
            << L{"ca", "ca-Latn-ES", "ca-ES", "oc", "oc-Latn-FR", "oc-FR"} << "en"
            << "Left" << en << "&Undo";
    }
    // Asks for the same word before and after installing, so a wrong choice of language can be
    // told from a failed installation.
    void firstLanguageChooses() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, language);
        QFETCH(QString, leftWord);
        QFETCH(QString, title);
        QFETCH(QString, qtUndo);
        // Lives until the end of the row. Its destruction takes the translators away, so the next
        // row starts without them.
        const app::Translations translations(uiLanguages);
        QCOMPARE(translations.language(), language);
        QCOMPARE(translations.translate("Target", "Bal"), leftWord);
        // From here on the checks go through QCoreApplication, which asks the installed
        // translators only. Without this call it would return the source texts.
        translations.install();
        QCOMPARE(QCoreApplication::translate("Target", "Bal"), leftWord);
        // The source text is the key, so it must match the one in the program letter for letter.
        // When no translation is found the key itself comes back, which is what the Hungarian rows
        // expect.
        QCOMPARE(QCoreApplication::translate("MainWindow", "Lássuk, mennyire vagy gyors!"), title);
        // "QLineEdit" is Qt's own context, so this shows whether Qt's translation was installed
        // along with the program's.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), qtUndo);
    }

    // The inner block ends the object's life between the two checks: "Jobb" reads "Right" while it
    // exists and is "Jobb" again afterwards.
    void translatorsLeaveWithTheirOwner() {
        {
            const app::Translations english({"en"});
            english.install();
            QCOMPARE(QCoreApplication::translate("Target", "Jobb"), QStringLiteral("Right"));
        }
        QCOMPARE(QCoreApplication::translate("Target", "Jobb"), QStringLiteral("Jobb"));
    }

    // The terminal speaks the player's language alone, and Hungarian then
    // English where none is chosen.
    void terminalLanguages_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QStringList>("usage"); // the help's first line in each language
        // The complete error for "--nope", both lines with their line breaks, and not just a part
        // of it.
        QTest::addColumn<QString>("error");
        using L = QStringList;
        const QString hu = QStringLiteral("Használat: pirolda [KAPCSOLÓ]... [Qt-kapcsolók]");
        const QString en = QStringLiteral("Usage: pirolda [OPTION]... [Qt options]");
        // Two languages give two usage lines in the help, but a single error in which each phrase
        // is followed by its translation after " / ".
        QTest::newRow("C") << L{"C"} << L{hu, en}
                           << "pirolda: ismeretlen kapcsoló / unknown option: --nope\n"
                              "Lásd / See: pirolda --help\n";
        QTest::newRow("nothing chosen") << L{} << L{hu, en}
                                        << "pirolda: ismeretlen kapcsoló / unknown option: --nope\n"
                                           "Lásd / See: pirolda --help\n";
        // Once Hungarian is named in the list it stands alone, without the English that the rows
        // above add.
        QTest::newRow("Hungarian") << L{"hu-HU", "hu"} << L{hu}
                                   << "pirolda: ismeretlen kapcsoló: --nope\nLásd: pirolda --help\n";
        QTest::newRow("English") << L{"en-US"} << L{en}
                                 << "pirolda: unknown option: --nope\nSee: pirolda --help\n";
        QTest::newRow("German") << L{"de-DE"}
                                << L{QStringLiteral("Aufruf: pirolda [OPTION]... [Qt-Optionen]")}
                                << "pirolda: unbekannte Option: --nope\nSiehe: pirolda --help\n";
        // The no-break space stands before each colon, even the one after the program's name, so
        // the punctuation has to come from the translation and can't be fixed in the code.
        QTest::newRow("French")
            << L{"fr-FR"} << L{QStringLiteral("Utilisation\u00a0: pirolda [OPTION]... [options Qt]")}
            << "pirolda\u00a0: option inconnue\u00a0: --nope\nVoir\u00a0: pirolda --help\n";
        QTest::newRow("Spanish") << L{"es-ES"}
                                 << L{QStringLiteral("Uso: pirolda [OPCIÓN]... [opciones de Qt]")}
                                 << "pirolda: opción desconocida: --nope\nVéase: pirolda --help\n";
        // English alone, not Hungarian and English: asking for a language that doesn't ship is
        // still different from asking for none.
        QTest::newRow("Portuguese: none ships")
            << L{"pt-BR"} << L{en} << "pirolda: unknown option: --nope\nSee: pirolda --help\n";
        QTest::newRow("Catalan, then Spanish")
            << L{"ca", "ca-Latn-ES", "ca-ES", "es", "es-Latn-ES", "es-ES"}
            << L{QStringLiteral("Uso: pirolda [OPCIÓN]... [opciones de Qt]")}
            << "pirolda: opción desconocida: --nope\nVéase: pirolda --help\n";
    }
    void terminalLanguages() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QStringList, usage);
        QFETCH(QString, error);
        const app::TerminalLanguages terminal(uiLanguages);
        // Turns the member function into the callable that answerCommandLine takes. It holds a
        // reference, so terminal must outlive both calls below, as it does here.
        const auto translate = [&terminal](const char* context, const char* text) {
            return terminal.translate(context, text);
        };
        const QString help =
            app::answerCommandLine({"pirolda", "--help"}, "Pirolda", "1.0", translate).output;
        // Gathers the lines that contain "pirolda [", which each expected usage line does.
        // Comparing the whole list then checks the wording, the number of languages and their
        // order at once.
        QStringList starts;
        for (const QString& line : help.split(u'\n'))
            if (line.contains(u"pirolda ["))
                starts << line;
        QCOMPARE(starts, usage);
        // Each option is described once per language, so C expects two lines for "--help" and
        // German one. The two leading spaces keep other mentions of the option from being counted.
        for (const char* option : {"  -h, --help ", "  -v, --version "})
            QCOMPARE(help.count(QString::fromUtf8(option)), usage.size());
        QCOMPARE(app::answerCommandLine({"pirolda", "--nope"}, "Pirolda", "1.0", translate).error, error);
    }
};

// Creates a QCoreApplication, to which translators are installed, but no graphical one, so the
// test runs without a display.
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
