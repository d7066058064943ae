// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Dialog forms and other top-level windows open inside the screen, over the
// window they belong to.

#include "GuiTestMain.h"
#include "widgets/FixedDialog.h"
#include "widgets/ScreenFit.h"

#include <QScreen>
#include <QWindow>

namespace {

// A form as a Designer form sets one up: fixed size first, then its first place.
class FixedForm : public widgets::FixedDialog {
public:
    FixedForm(QWidget* owner, QPoint firstPlace) : widgets::FixedDialog(owner, SystemClose::Refuse) {
        setWindowTitle(QStringLiteral("Form"));
        setFixedSize(273, 209);
        setFirstPlace(firstPlace);
    }
};

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The cases below are written for the offscreen platform's one screen,
        // and its frame of 2 pixels around every window.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
        QWidget window;
        window.setFixedSize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry().size(), QSize(104, 104));
    }

    void formOpensInsideTheScreen_data() {
        QTest::addColumn<QPoint>("firstPlace");
        QTest::addColumn<QPoint>("opensAt");
        QTest::newRow("a place that fits is kept") << QPoint(249, 213) << QPoint(249, 213);
        QTest::newRow("touching the far corner is kept") << QPoint(523, 587) << QPoint(523, 587);
        QTest::newRow("off the right and bottom") << QPoint(700, 700) << QPoint(523, 587);
        QTest::newRow("off the left and top") << QPoint(-50, -20) << QPoint(0, 0);
    }
    void formOpensInsideTheScreen() {
        QFETCH(QPoint, firstPlace);
        QFETCH(QPoint, opensAt);
        QWidget owner;
        owner.show();
        FixedForm form(&owner, firstPlace);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.frameGeometry(), QRect(opensAt, QSize(277, 213)));
        QCOMPARE(form.size(), QSize(273, 209));
    }

    // A form left partly off the screen comes back inside at its next opening.
    void aFormLeftOffTheScreenReturnsInside() {
        QWidget owner;
        owner.show();
        FixedForm form(&owner, QPoint(100, 100));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.move(650, 20);
        QCOMPARE(form.pos(), QPoint(650, 20));
        form.hide();
        form.show();
        QCOMPARE(form.pos(), QPoint(523, 20));
    }

    // The window system puts a dialog over the window it belongs to (Wayland
    // compositors place dialogs by nothing else). The buttons its title bar
    // offers are checked for each window of the game in tst_layout.
    void formBelongsToItsOwner() {
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        FixedForm form(&owner, QPoint(100, 100));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowHandle()->transientParent(), owner.windowHandle());
    }

    // Any top-level window: the first place is kept where it fits and the
    // window is moved inside where it does not.
    void windowAtItsFirstPlace_data() {
        QTest::addColumn<QPoint>("firstPlace");
        QTest::addColumn<QPoint>("opensAt");
        QTest::newRow("fits") << QPoint(144, 102) << QPoint(144, 102);
        QTest::newRow("runs off") << QPoint(400, 500) << QPoint(275, 377);
    }
    void windowAtItsFirstPlace() {
        QFETCH(QPoint, firstPlace);
        QFETCH(QPoint, opensAt);
        QWidget window;
        window.setFixedSize(521, 419);
        widgets::placeOnScreen(window, firstPlace);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.frameGeometry(), QRect(opensAt, QSize(525, 423)));
    }
};

PIROLDA_GUI_TEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
