// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which mouse releases reach a release button.

#include "GuiTestMain.h"
#include "widgets/ReleaseButton.h"
#include "widgets/ReleaseRouting.h"

#include <QDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A board with one target on it, shown in a real window so that events travel
// through Qt's own routing.
struct Board {
    QWidget window;
    QWidget* board = new QWidget(&window);
    widgets::ReleaseButton* target = new widgets::ReleaseButton(board);
    QSignalSpy ups{target, &widgets::ReleaseButton::mouseUp};

    Board() {
        widgets::ReleaseRouting::install(window);
        window.resize(300, 200);
        board->setGeometry(0, 0, 300, 200);
        target->setGeometry(100, 100, 40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QWindow* handle() const { return window.windowHandle(); }

    QList<Qt::MouseButton> received() const {
        QList<Qt::MouseButton> buttons;
        for (const auto& args : ups)
            buttons << args.at(0).value<Qt::MouseButton>();
        return buttons;
    }
};

const QPoint onTarget{120, 115};

// Notes the widget that gets a double click.
class DoubleClickSpy : public QObject {
public:
    explicit DoubleClickSpy(QWidget** seen) : seen_(seen) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick && watched->isWidgetType())
            *seen_ = static_cast<QWidget*>(watched);
        return false;
    }

private:
    QWidget** seen_;
};
const QPoint onBoard{20, 20};

} // namespace

// A step of a press/release sequence.
struct Step {
    bool press;
    Qt::MouseButton button;
    QPoint at;
};
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(QList<Qt::MouseButton>)

class TestReleaseRouting : public QObject {
    Q_OBJECT

private slots:
    void routing_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QList<Qt::MouseButton>>("delivered");
        const auto L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
        using B = QList<Qt::MouseButton>;
        QTest::newRow("left click on the target")
            << QList<Step>{{true, L, onTarget}, {false, L, onTarget}} << B{L};
        QTest::newRow("left pressed on the target, released off it")
            << QList<Step>{{true, L, onTarget}, {false, L, onBoard}} << B{L};
        QTest::newRow("left pressed on the board, released on the target")
            << QList<Step>{{true, L, onBoard}, {false, L, onTarget}} << B{};
        QTest::newRow("right click on the target")
            << QList<Step>{{true, R, onTarget}, {false, R, onTarget}} << B{R};
        QTest::newRow("middle click on the target")
            << QList<Step>{{true, M, onTarget}, {false, M, onTarget}} << B{M};
        QTest::newRow("right pressed on the board, released on the target")
            << QList<Step>{{true, R, onBoard}, {false, R, onTarget}} << B{R};
        QTest::newRow("right pressed on the target, released off it")
            << QList<Step>{{true, R, onTarget}, {false, R, onBoard}} << B{};
        QTest::newRow("left held on the target: right released off it reaches the holder")
            << QList<Step>{{true, L, onTarget}, {true, R, onBoard}, {false, R, onBoard}, {false, L, onBoard}}
            << B{R, L};
        QTest::newRow("left held on the board: right released on the target does not")
            << QList<Step>{{true, L, onBoard},
                           {true, R, onTarget},
                           {false, R, onTarget},
                           {false, L, onTarget}}
            << B{};
        QTest::newRow("after the left hold ends, releases go by the pointer again")
            << QList<Step>{{true, L, onTarget},
                           {true, M, onTarget},
                           {false, L, onTarget},
                           {false, M, onBoard}}
            << B{L};
        QTest::newRow("a press alone does nothing") << QList<Step>{{true, L, onTarget}} << B{};
        QTest::newRow("right held from the side, left clicked on the target")
            << QList<Step>{{true, R, onBoard}, {true, L, onTarget}, {false, L, onTarget}, {false, R, onBoard}}
            << B{L};
    }
    void routing() {
        QFETCH(QList<Step>, steps);
        QFETCH(QList<Qt::MouseButton>, delivered);
        Board b;
        Qt::MouseButtons held;
        for (const Step& s : steps) {
            // A move first, so that the window system's pointer is where the
            // button changes.
            QTest::mouseMove(b.handle(), s.at);
            if (s.press) {
                held |= s.button;
                QTest::mousePress(b.handle(), s.button, {}, s.at);
            } else {
                held &= ~s.button;
                QTest::mouseRelease(b.handle(), s.button, {}, s.at);
            }
        }
        QCOMPARE(b.received(), delivered);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & button)
                QTest::mouseRelease(b.handle(), button, {}, onBoard);
    }

    // Qt turns a quick second press into a double click; it must still make
    // the target hold the mouse. QTest spaces a release from the next press to
    // avoid exactly that, so the test takes the spacing back.
    void aQuickSecondPressOnTheTargetHoldsAsTheFirstDid() {
        Board b;
        QWidget* seenAsDoubleClick = nullptr;
        QTest::mouseClick(b.handle(), Qt::LeftButton, {}, onTarget);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        DoubleClickSpy spy(&seenAsDoubleClick);
        qApp->installEventFilter(&spy);
        QTest::mousePress(b.handle(), Qt::LeftButton, {}, onTarget);
        qApp->removeEventFilter(&spy);
        QCOMPARE(seenAsDoubleClick, b.target);
        QTest::mouseMove(b.handle(), onBoard);
        QTest::mousePress(b.handle(), Qt::RightButton, {}, onBoard);
        QTest::mouseRelease(b.handle(), Qt::RightButton, {}, onBoard);
        QTest::mouseRelease(b.handle(), Qt::LeftButton, {}, onBoard);
        QCOMPARE(b.received(), (QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::LeftButton}));
    }

    void targetLooksDownOnlyWhileHeldOverIt() {
        Board b;
        QTest::mousePress(b.handle(), Qt::LeftButton, {}, onTarget);
        QVERIFY(b.target->isDown());
        QTest::mouseMove(b.handle(), onBoard);
        QVERIFY(!b.target->isDown());
        QTest::mouseMove(b.handle(), onTarget);
        QVERIFY(b.target->isDown());
        QTest::mouseRelease(b.handle(), Qt::LeftButton, {}, onTarget);
        QVERIFY(!b.target->isDown());
    }

    // Qt drops a release meant for a window that a modal dialog blocks; the
    // holder gets its release when the dialog opens, and only then.
    void modalOpenDeliversTheHeldRelease() {
        Board b;
        QTest::mousePress(b.handle(), Qt::LeftButton, {}, onTarget);
        QDialog dialog(&b.window);
        int seenWhenOpen = -1;
        QTimer::singleShot(0, &dialog, [&] {
            seenWhenOpen = int(b.ups.size());
            QTest::mouseRelease(b.handle(), Qt::LeftButton, {}, onTarget); // blocked by the dialog
            dialog.accept();
        });
        widgets::execModal(dialog);
        QCOMPARE(seenWhenOpen, 1);
        QCOMPARE(b.received(), QList<Qt::MouseButton>{Qt::LeftButton});

        // After the dialog a release goes by the pointer again.
        QTest::mousePress(b.handle(), Qt::RightButton, {}, onTarget);
        QTest::mouseRelease(b.handle(), Qt::RightButton, {}, onTarget);
        QCOMPARE(b.received(), (QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}));
    }

    // A dialog ends the board's hold too: once it has closed, the release goes
    // by the pointer like any other.
    void afterADialogAReleaseGoesByThePointer() {
        Board b;
        QTest::mousePress(b.handle(), Qt::LeftButton, {}, onBoard);
        QDialog dialog(&b.window);
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        widgets::execModal(dialog);
        QVERIFY(b.ups.isEmpty());
        QTest::mouseMove(b.handle(), onTarget);
        QTest::mouseRelease(b.handle(), Qt::LeftButton, {}, onTarget);
        QCOMPARE(b.received(), QList<Qt::MouseButton>{Qt::LeftButton});
    }

    // Under a scale factor the window system reports device pixels, which are
    // fractions of the widgets' pixels: a release scores from the target's
    // left and top edges up to, not including, its right and bottom edges.
    void fractionalPositionsCountByTheTargetsEdges_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("reaches");
        // The target covers 100 <= x < 140 and 100 <= y < 130.
        QTest::newRow("first half pixel left of the left edge") << QPointF(99.5, 115) << false;
        QTest::newRow("third of a pixel left of the left edge") << QPointF(99.67, 115) << false;
        QTest::newRow("on the left edge") << QPointF(100, 115) << true;
        QTest::newRow("last device pixel at 2x") << QPointF(139.5, 115) << true;
        QTest::newRow("last device pixel at 1.5x") << QPointF(139.33, 129.33) << true;
        QTest::newRow("on the right edge") << QPointF(140, 115) << false;
        QTest::newRow("half a pixel above the top edge") << QPointF(120, 99.5) << false;
        QTest::newRow("on the top edge") << QPointF(120, 100) << true;
        QTest::newRow("last device pixel above the bottom edge") << QPointF(120, 129.5) << true;
        QTest::newRow("on the bottom edge") << QPointF(120, 130) << false;
    }
    void fractionalPositionsCountByTheTargetsEdges() {
        QFETCH(QPointF, at);
        QFETCH(bool, reaches);
        Board b;
        const QPointF global = b.handle()->mapToGlobal(at);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons buttons =
                type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton;
            QMouseEvent event(type, at, at, global, Qt::RightButton, buttons, {});
            QCoreApplication::sendEvent(b.handle(), &event);
        }
        QCOMPARE(b.received(), reaches ? QList<Qt::MouseButton>{Qt::RightButton} : QList<Qt::MouseButton>{});
    }

    void blockingWithoutExecModalStillDelivers() {
        Board b;
        QTest::mousePress(b.handle(), Qt::LeftButton, {}, onTarget);
        QDialog dialog(&b.window);
        dialog.setModal(true);
        dialog.show();
        QTRY_COMPARE(b.ups.size(), 1);
        dialog.hide();
    }
};

PIROLDA_GUI_TEST_MAIN(TestReleaseRouting)
#include "tst_releaserouting.moc"
