// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: the default error box and the title it gives the
// program.

#include "widgets/Application.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

// Tests the application object from its static text helpers up to a real exception thrown inside
// an event handler. The table-driven slots pass strings through errorBoxText and titleFor and
// compare the results. The error test needs a running event loop: a timer throws, errorShown is
// emitted, and a second timer closes the modal box so that the waiting test can go on. The slots
// share the one application object that main creates before the test object.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // Qt's AT-SPI bridge up to 6.11 warns of each method a client asks that it lacks; the player hears
    // none of it on standard error. Qt's other warnings still come.
    void theAccessibilityBridgeIsQuiet() {
#if QT_VERSION < QT_VERSION_CHECK(6, 12, 0)
        // A category object made by name takes on the filter rules in force, so it answers for
        // Qt's own category of that name.
        QVERIFY(!QLoggingCategory("qt.accessibility.atspi").isWarningEnabled());
#endif
        // The next three checks keep the silencing narrow: critical messages of the same category,
        // its parent category and an unrelated one must all stay enabled.
        QVERIFY(QLoggingCategory("qt.accessibility.atspi").isCriticalEnabled());
        QVERIFY(QLoggingCategory("qt.accessibility").isWarningEnabled());
        QVERIFY(QLoggingCategory("qt.qpa.xcb").isWarningEnabled());
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets a full stop") << "Division by zero"
                                                 << "Division by zero.";
        QTest::newRow("digit gets a full stop") << "Error 42"
                                                << "Error 42.";
        QTest::newRow("full stop stays") << "Done."
                                         << "Done.";
        // The rows follow character order around the full stop (0x2E): a last character that sorts
        // after it gets a stop added, one that sorts before it does not. So ! (0x21) and the
        // closing bracket (0x29) stay as they are, while / (0x2F) gains a stop.
        QTest::newRow("exclamation sorts before") << "Stop!"
                                                  << "Stop!";
        QTest::newRow("closing bracket sorts before") << "(x)"
                                                      << "(x)";
        QTest::newRow("slash sorts after") << "a/"
                                           << "a/.";
        QTest::newRow("accented letter")
            << QString::fromUtf8("Hibás érték: ő") << QString::fromUtf8("Hibás érték: ő.");
        // With no last character to look at, the text must come back empty, not as a lone full
        // stop.
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(widgets::Application::errorBoxText(message), shown);
    }

    void anErrorInAHandlerShowsTheBoxAndTheProgramGoesOn() {
        auto* app = widgets::Application::instance();
        QSignalSpy shown(app, &widgets::Application::errorShown);
        QString boxTitle;
        QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
        // The box is modal: close it from inside its own loop.
        connect(app, &widgets::Application::errorShown, this, [&] {
            // The zero timer puts the lookup off until an event loop next runs; looking for the
            // box directly in the signal handler could come too early.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // A failed QVERIFY returns from this lambda alone, so the box would stay open and
                // the test function would go on waiting.
                QVERIFY(box);
                boxTitle = box->windowTitle();
                boxIcon = box->icon();
                box->button(QMessageBox::Ok)->click();
            });
        });
        QTimer failing;
        failing.setSingleShot(true);
        // The throw happens while the event loop delivers the timeout, not in the test function's
        // own call chain, so it is the application object that has to catch it.
        connect(&failing, &QTimer::timeout, &failing,
                [] { throw std::runtime_error("Integer divide by zero"); });
        failing.start(0);
        // The wait runs the event loop, which is what lets the failing timer fire at all.
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Integer divide by zero."));
        // The title and icon are filled in by the inner lambda just before it clicks OK, so wait
        // until the box is gone before comparing them.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(boxTitle, widgets::Application::title());
        QCOMPARE(boxIcon, QMessageBox::Critical);
        // A fresh timer still firing shows that event delivery survived the exception.
        bool ranAfter = false;
        QTimer::singleShot(0, [&] { ranAfter = true; });
        QTRY_VERIFY(ranAfter);
    }

    void titleIsTheExecutableNameWithTheRestLowerCase_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/games/pirolda"
                               << "pirolda";
        QTest::newRow("capitals after the first letter") << "/opt/PIROLDA"
                                                         << "Pirolda";
        // The first letter is left alone in both directions: pIROLDA becomes pirolda, not Pirolda.
        QTest::newRow("first letter kept small") << "/opt/pIROLDA"
                                                 << "pirolda";
        // The cut is at the first dot of the file name, so both .Game and .EXE go.
        QTest::newRow("up to the first dot") << "/opt/Pirolda.Game.EXE"
                                             << "Pirolda";
        QTest::newRow("a dot in a folder does not count") << "/opt/my.games/Reflex"
                                                          << "Reflex";
        QTest::newRow("accented") << "/opt/ÁRVÍZTŰRŐ"
                                  << "Árvíztűrő";
        QTest::newRow("nothing before the dot") << "/opt/.pirolda"
                                                << "";
    }
    void titleIsTheExecutableNameWithTheRestLowerCase() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(widgets::Application::titleFor(path), title);
    }

    void theProgramsOwnTitle() {
        // The expected title is the name of this test's executable, so renaming the build target
        // breaks the check.
        QCOMPARE(widgets::Application::title(), QStringLiteral("tst_application"));
    }
};

int main(int argc, char** argv) {
    // The application must exist before any test runs, as the tests reach it through instance()
    // and need its event loop.
    widgets::Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
