// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Access keys in every menu and dialog, in Hungarian and in every translation: every
// menu and menu item has one, and no two in one menu or dialog share one.

#include "GuiTestMain.h"
#include "ProgramFixture.h"
#include "app/Translations.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

class TestAccessKeys : public QObject {
    Q_OBJECT

    // The captions that share one Alt+key space, and whether each must have a key.
    struct Place {
        QString name;
        QStringList captions;
        bool everyOneHasAKey;
    };

    static QList<Place> placesOf(ProgramFixture& p) {
        QList<Place> places;
        Place bar{QStringLiteral("menu bar"), {}, true};
        for (QAction* menuAction : p.mainWindow.menuBar()->actions()) {
            bar.captions << menuAction->text();
            Place menu{menuAction->text(), {}, true};
            for (QAction* item : menuAction->menu()->actions())
                if (!item->isSeparator())
                    menu.captions << item->text();
            places << menu;
        }
        places.prepend(bar);
        for (QWidget* dialog : QList<QWidget*>{&p.timeUp, &p.settings, &p.rules, &p.about}) {
            Place place{dialog->objectName(), {}, false};
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                place.captions << button->text();
            for (auto* box : dialog->findChildren<QGroupBox*>())
                place.captions << box->title();
            for (auto* label : dialog->findChildren<QLabel*>())
                if (label->buddy())
                    place.captions << label->text();
            places << place;
        }
        return places;
    }

private slots:
    void uniqueInEveryMenuAndDialog_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Hungarian") << QStringLiteral("hu");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("French") << QStringLiteral("fr");
        QTest::newRow("Spanish") << QStringLiteral("es");
    }
    void uniqueInEveryMenuAndDialog() {
        QFETCH(QString, language);
        const app::Translations translations({language});
        translations.install();
        ProgramFixture p;
        const QList<Place> places = placesOf(p);
        QCOMPARE(places.size(), 1 + 3 + 4);
        for (const Place& place : places) {
            QHash<QKeySequence, QString> taken;
            for (const QString& caption : place.captions) {
                const QKeySequence key = QKeySequence::mnemonic(caption);
                if (place.everyOneHasAKey)
                    QVERIFY2(!key.isEmpty(),
                             qPrintable(place.name + ": \"" + caption + "\" has no access key"));
                if (key.isEmpty())
                    continue;
                QVERIFY2(!taken.contains(key), qPrintable(place.name + ": \"" + caption + "\" and \"" +
                                                          taken.value(key) + "\" share an access key"));
                taken.insert(key, caption);
            }
        }
    }
};

PIROLDA_GUI_TEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
