// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules and About dialogs: their texts, their keys, and the countdown
// held while they are open.

#include "GuiTestMain.h"
#include "ProgramFixture.h"

#include <QSignalSpy>

#include <QFile>
#include <QLabel>

namespace {

QPushButton* okOf(ProgramFixture& p, Window which) {
    return child<widgets::DialogButton>(p.form(which), "okButton");
}

} // namespace

class TestInfoDialogs : public QObject {
    Q_OBJECT

private slots:
    // The logo is the original 24-bit bitmap, shown whole; OK lies on the
    // dialog, not on the panel under it.
    void aboutLogoAndButton() {
        ProgramFixture p;
        QCOMPARE(child<QLabel>(p.about, "logo")->pixmap().size(), QSize(55, 55));
        QCOMPARE(child<widgets::DialogButton>(p.about, "okButton")->parentWidget(), &p.about);
        QFile logo(QStringLiteral(":/resources/logo.bmp"));
        QVERIFY(logo.open(QIODevice::ReadOnly));
        const QByteArray header = logo.read(30);
        QCOMPARE(header.left(2), QByteArray("BM"));
        QCOMPARE(int(quint8(header[28])), 24); // bits per pixel
    }

    void onlyOkTakesTheFocus_data() {
        QTest::addColumn<Window>("which");
        QTest::newRow("rules") << Window::Rules;
        QTest::newRow("about") << Window::About;
    }
    void onlyOkTakesTheFocus() {
        QFETCH(Window, which);
        ProgramFixture p;
        QList<QWidget*> focusable;
        for (QWidget* w : p.form(which).findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus)
                focusable << w;
        QCOMPARE(focusable, QList<QWidget*>{okOf(p, which)});
        QVERIFY(okOf(p, which)->isDefault());
        QVERIFY(!okOf(p, which)->icon().isNull());
    }

    void aCloseByTheWindowSystemActsAsOk() {
        ProgramFixture p;
        QVERIFY(p.show());
        QVERIFY(p.inDialog(Window::Rules, [&] { p.rules.close(); }));
        QVERIFY(!p.game().state().paused);
    }

    void theCountdownHoldsWhileOpen_data() { onlyOkTakesTheFocus_data(); }
    void theCountdownHoldsWhileOpen() {
        QFETCH(Window, which);
        ProgramFixture p;
        QVERIFY(p.show());
        // A long game, so the fast tick cannot end it here.
        child<widgets::LenientSpinBox>(p.settings, "gameTimeField")->setValue(500);
        p.game().newGame();
        p.mainWindow.setTickPeriod(5);
        QTRY_VERIFY(child<QLabel>(p.mainWindow, "timeDisplay")->text().toInt() < 500 &&
                    child<QLabel>(p.mainWindow, "timeDisplay")->text() != "60");
        QString before, after;
        QVERIFY(p.inDialog(which, [&] {
            before = child<QLabel>(p.mainWindow, "timeDisplay")->text();
            QSignalSpy ticks(child<QTimer>(p.mainWindow, "tick"), &QTimer::timeout);
            QTRY_VERIFY(ticks.count() >= 10);
            after = child<QLabel>(p.mainWindow, "timeDisplay")->text();
            okOf(p, which)->click();
        }));
        QCOMPARE(after, before);
        QTRY_VERIFY(child<QLabel>(p.mainWindow, "timeDisplay")->text().toInt() < before.toInt());
    }

    // The About dialog shows the version in project() ("V1.0" for 1.0).
    void aboutShowsTheProjectVersion() {
        ProgramFixture p;
        QCOMPARE(child<widgets::AutoSizeLabel>(p.about, "versionLabel")->text(),
                 QStringLiteral("V" PIROLDA_VERSION));
    }
};

PIROLDA_FORMS_TEST_MAIN(TestInfoDialogs)
#include "tst_infodialogs.moc"
