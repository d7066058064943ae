// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology calls each dialog, in every language, whether it is shown or not:
// its title. A dialog not yet shown has no native window to take a name from.

#include "GuiTestMain.h"
#include "ProgramFixture.h"
#include "app/Translations.h"

#include <QAccessible>

// Checks that each of the four dialogs gives its window title as its accessible name in five
// languages. The data function pairs the dialogs with their titles, and the test reads the name
// from one accessible interface at three moments: before the dialog is shown, while it is open,
// and after it has closed. The titles are literals, so a changed translation needs its row changed
// too.
class TestDialogNames : public QObject {
    Q_OBJECT

private slots:
    void eachDialogIsNamedByItsTitle_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Window>("dialog");
        QTest::addColumn<QString>("name");
        const QList<std::pair<QString, QStringList>> titles = {
            {QStringLiteral("hu"), {"Lejárt az idő!", "Beállítások", "Játékszabályok", "Névjegy"}},
            {QStringLiteral("en"), {"Time’s Up!", "Game Settings", "Rules of the Game", "About"}},
            {QStringLiteral("de"), {"Die Zeit ist um!", "Einstellungen", "Spielregeln", "Über das Spiel"}},
            {QStringLiteral("fr"), {"C’est fini\u00a0!", "Réglages", "Règles du jeu", "À propos"}},
            {QStringLiteral("es"),
             {"¡Se acabó el tiempo!", "Ajustes", "Reglas del juego", "Acerca del juego"}},
        };
        const QList<Window> dialogs = {Window::TimeUp, Window::Settings, Window::Rules, Window::About};
        for (const auto& [language, names] : titles) {
            // The titles go by position: names.at(i) belongs to dialogs.at(i), so in German i = 2
            // pairs Window::Rules with "Spielregeln". A list in another order, or shorter than the
            // four dialogs, breaks the table.
            for (qsizetype i = 0; i < dialogs.size(); ++i)
                QTest::addRow("%s %s", qPrintable(language), qPrintable(names.at(i)))
                    << language << dialogs.at(i) << names.at(i);
        }
    }
    void eachDialogIsNamedByItsTitle() {
        QFETCH(QString, language);
        QFETCH(Window, dialog);
        QFETCH(QString, name);
        // Made before the fixture, so the translator is in place when the forms are built and, as
        // locals are destroyed in reverse order, outlives them.
        const app::Translations translations({language});
        translations.install();
        ProgramFixture p;
        QWidget* const widget = &p.form(dialog);
        QCOMPARE(widget->windowTitle(), name);
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY(!widget->isVisible());
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QVERIFY(p.show());
        QVERIFY(p.inDialog(dialog, [&] {
            QCOMPARE(accessible->text(QAccessible::Name), name);
            // The time-up dialog is left by its new-game button, the others by OK.
            const char* const close = dialog == Window::TimeUp ? "newGameButton" : "okButton";
            QTest::mouseClick(child<widgets::DialogButton>(*widget, close), Qt::LeftButton);
        }));
        QVERIFY(!widget->isVisible());
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
};

PIROLDA_GUI_TEST_MAIN(TestDialogNames)
#include "tst_dialognames.moc"
