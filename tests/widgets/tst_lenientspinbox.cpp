// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextToIntCases.h"
#include "widgets/LenientSpinBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using widgets::LenientSpinBox;

namespace {

// The game's field: 1 to 600 seconds, step 10, starting at 60.
LenientSpinBox* gameTimeField(QWidget* parent) {
    // The parent owns the field, so callers keep a plain pointer and never delete it.
    auto* spin = new LenientSpinBox(parent);
    spin->configure(1, 600, 10, 60);
    return spin;
}

// The game's field in a dialog beside a second control, the dialog's default
// button, as in the game's settings.
class Harness {
public:
    // The window is declared before the two pointers, so it is already built when their
    // initialisers pass its address as the parent.
    Harness() : spin(gameTimeField(&window)), other(new QPushButton(QStringLiteral("OK"), &window)) {
        QFont font = spin->font();
        font.setPixelSize(11);
        spin->setFont(font);
        // layoutAndArrows checks pixel positions that follow from this size: 65 wide and 22 high
        // splits into a 49 wide line edit and two 16 by 11 buttons. A change here changes those
        // numbers too.
        spin->setGeometry(8, 8, 65, 22);
        other->setGeometry(80, 8, 75, 25);
        // A dialog clicks its default button on any Enter the focused widget leaves unhandled, so
        // clicks on this one show that an Enter escaped the field.
        other->setDefault(true);
        window.resize(170, 40);
    }

    // Shows the window active with the focus in the edit line.
    [[nodiscard]] bool showWithFocus() {
        // Activation and focus come from the window system after these calls return, so each is
        // waited for. A false result means that the keys sent next would miss the field, and
        // callers end the test on it.
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // With this reason a line edit does not select its text as it does on Tab. Tests rely on
        // the cursor standing behind the "60": a committed "7" must give "607", not "7".
        spin->lineEdit()->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([this] { return spin->lineEdit()->hasFocus(); });
    }

    // A plain member whose destructor deletes both children, so the pointers below are valid
    // exactly as long as the harness.
    QDialog window;
    LenientSpinBox* spin;
    QPushButton* other;
};

// Notes the reasons of the focus-out events its target gets.
class FocusOutRecorder : public QObject {
public:
    explicit FocusOutRecorder(QObject* target) { target->installEventFilter(this); }
    QList<Qt::FocusReason> reasons;

protected:
    // Returning false passes the event on, so the line edit still handles its focus loss as it
    // would without the recorder.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            reasons.append(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
};

// keyClicks only knows ASCII; other characters come as their own key.
void typeText(QWidget* widget, const QString& text) {
    // Qt's key codes for letters are those of the capitals, hence toUpper for the key, while the
    // text keeps the character as typed: "ő" goes out as the key of "Ő" with the text "ő".
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// Counts exact matches only; a pixel blended with the background at a smooth edge is not counted.
int countOf(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    return count;
}

} // namespace

// Drives the field as a user would, through keys, mouse, clipboard, input method and
// accessibility, and compares the text, the value and the number of changed signals. A slot ending
// in _data fills the table for the slot of the same name, which Qt Test then runs once per row.
// Each test builds its own field; what outlives a test is the default locale, which cleanup puts
// back, and the clipboard, which tests set or clear before they read it.
class TestLenientSpinBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { systemLocale_ = QLocale(); }
    // Runs after each row, failed ones included, so a locale set in typing or inputMethodText does
    // not leak into the next row.
    void cleanup() { QLocale::setDefault(systemLocale_); }

    void construction();
    void valueReadsText_data();
    void valueReadsText();
    void setValueClamps_data();
    void setValueClamps();
    void typing_data();
    void typing();
    void inputMethodText_data();
    void inputMethodText();
    void enterIsRefusedAndConsumed_data();
    void enterIsRefusedAndConsumed();
    void ctrlEnterBreaksLine_data();
    void ctrlEnterBreaksLine();
    void editingKeys();
    void redoAfterTypingOverASelection_data();
    void redoAfterTypingOverASelection();
    void pasteIsNotFiltered_data();
    void pasteIsNotFiltered();
    void stepping_data();
    void stepping();
    void stepsDownToMinimum_data();
    void stepsDownToMinimum();
    void arrowButtonPutsFocusIntoField();
    void holdingArrowButtonRepeats();
    void focusOutCorrects_data();
    void focusOutCorrects();
    void deactivationDoesNotCorrect_data();
    void deactivationDoesNotCorrect();
    void layoutAndArrows();
    void accessibility();
    void accessibleValueClampsBeforeConverting_data();
    void accessibleValueClampsBeforeConverting();
    void aDisabledFieldTakesNoAccessibleValue();

private:
    QLocale systemLocale_;
};

void TestLenientSpinBox::construction() {
    // Configuring sets the field as it opens; no change is reported.
    LenientSpinBox spin;
    // Connected before configure, so a signal sent from there would be counted.
    QSignalSpy changes(&spin, &LenientSpinBox::changed);
    spin.configure(1, 600, 10, 60);
    QCOMPARE(spin.text(), QStringLiteral("60"));
    QCOMPARE(spin.lineEdit()->text(), QStringLiteral("60"));
    QCOMPARE(spin.value(), 60);
    QCOMPARE(spin.minimum(), 1);
    QCOMPARE(spin.maximum(), 600);
    QCOMPARE(spin.step(), 10);
    // Without a focus policy the buttons cannot take the focus from the line edit when clicked;
    // arrowButtonPutsFocusIntoField checks what happens instead.
    QCOMPARE(spin.upButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(spin.downButton()->focusPolicy(), Qt::NoFocus);
    // Through the proxy, setting the focus on the spin box as a whole lands in its line edit.
    QCOMPARE(spin.focusProxy(), spin.lineEdit());

    // A second configure with a start value beyond the range shows the maximum. The text goes from
    // "60" to "600" and still nothing is reported, unlike with setValue.
    spin.configure(1, 600, 10, 900);
    QCOMPARE(spin.text(), QStringLiteral("600"));
    QCOMPARE(changes.count(), 0);
}

// The text's number as it stands, out of range too; the minimum when it reads
// as none.
void TestLenientSpinBox::valueReadsText_data() {
    // The same table feeds the textToInt test in tst_numbertext.cpp, so the field and the bare
    // conversion are held to the same readings.
    textToIntRows();
}

void TestLenientSpinBox::valueReadsText() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    LenientSpinBox spin;
    spin.configure(1, 600, 10, 60);
    QSignalSpy changes(&spin, &LenientSpinBox::changed);
    spin.setText(text);
    QCOMPARE(spin.text(), text);
    // Where ok is false the value column does not count and the configured minimum, 1, is
    // expected.
    QCOMPARE(spin.value(), ok ? value : 1);
    // Setting the text already shown is no change, so the row that reads "60" must stay silent.
    QCOMPARE(changes.count(), text == QStringLiteral("60") ? 0 : 1);
}

void TestLenientSpinBox::setValueClamps_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    QTest::newRow("in range") << 250 << "250" << 1;
    QTest::newRow("same as shown") << 60 << "60" << 0;
    QTest::newRow("above maximum") << 900 << "600" << 1;
    QTest::newRow("below minimum") << -5 << "1" << 1;
    // Far below the range, this must clamp to 1 like any other low value.
    QTest::newRow("lowest int") << std::numeric_limits<int>::min() << "1" << 1;
}

void TestLenientSpinBox::setValueClamps() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, changes);
    LenientSpinBox spin;
    spin.configure(1, 600, 10, 60);
    QSignalSpy spy(&spin, &LenientSpinBox::changed);
    // Unlike setText, which takes any text as it is, setValue brings the number into 1 to 600
    // before showing it. The signal follows the text: 900 gives "600" and one change, 60 gives
    // none.
    spin.setValue(value);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spy.count(), changes);
}

void TestLenientSpinBox::typing_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    const QLocale hungarian(QLocale::Hungarian);
    const QLocale c(QLocale::C);
    // The leading zero and a number far above 600 both stay while typing; the range is applied
    // only on stepping, correcting or setValue.
    QTest::newRow("digits") << c << "0123456789"
                            << "0123456789" << 123456789;
    QTest::newRow("zero") << c << "0"
                          << "0" << 0;
    QTest::newRow("minus") << c << "-5"
                           << "-5" << -5;
    QTest::newRow("plus") << c << "+600"
                          << "+600" << 600;
    QTest::newRow("above maximum") << c << "900"
                                   << "900" << 900;
    // A lone sign is accepted as the start of a number, but reads as none yet, so the value is the
    // minimum.
    QTest::newRow("sign alone") << c << "-"
                                << "-" << 1;
    QTest::newRow("comma in Hungarian") << hungarian << "1,5"
                                        << "1,5" << 1;
    // A refused key is dropped by itself and the keys after it still count: "1" and "5" arrive,
    // the point does not, and the field reads 15.
    QTest::newRow("point refused in Hungarian") << hungarian << "1.5"
                                                << "15" << 15;
    QTest::newRow("point in C") << c << "1.5"
                                << "1.5" << 1;
    QTest::newRow("comma refused in C") << c << "1,5"
                                        << "15" << 15;
    QTest::newRow("letters refused") << c << "abc"
                                     << "" << 1;
    QTest::newRow("letter between digits") << c << "7x8"
                                           << "78" << 78;
    // Typing admits neither the dollar sign nor the F, although the field can read "$1F" as 31
    // once it is there; pasteIsNotFiltered brings it in whole.
    QTest::newRow("dollar and hex digits refused") << c << "$1F"
                                                   << "1" << 1;
    QTest::newRow("blank refused") << c << " 5"
                                   << "5" << 5;
    QTest::newRow("accented letter refused") << hungarian << "ő9"
                                             << "9" << 9;
}

void TestLenientSpinBox::typing() {
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, value);
    Harness h;
    QVERIFY(h.showWithFocus());
    // The field opens with "60"; it is emptied before the spy is connected, so that the count
    // below starts with the first key.
    h.spin->setText(QString());
    // Set after the field exists: the separator is looked up when the key comes.
    QLocale::setDefault(locale);
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);

    typeText(h.spin->lineEdit(), keys);

    QCOMPARE(h.spin->text(), text);
    QCOMPARE(h.spin->value(), value);
    // One signal for each accepted key and none for a refused one. "7x8" is three keys, but leaves
    // two characters and two signals.
    QCOMPARE(changes.count(), text.size());
}

void TestLenientSpinBox::inputMethodText_data() {
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");

    QTest::newRow("digit") << "7"
                           << "607";
    // The minus is accepted behind digits as well: the filter looks at which characters come, not
    // at whether the result is a number.
    QTest::newRow("digits and sign") << "-12"
                                     << "60-12";
    QTest::newRow("separator") << "."
                               << "60.";
    QTest::newRow("letter refused") << "x"
                                    << "60";
    // A commit is taken or refused as one piece. The keys "7" and "x" would leave the 7, but "7x"
    // in one commit leaves the text untouched.
    QTest::newRow("mixed refused whole") << "7x"
                                         << "60";
    QTest::newRow("line break refused") << "\n"
                                        << "60";
}

void TestLenientSpinBox::inputMethodText() {
    QFETCH(QString, commit);
    QFETCH(QString, text);
    // The C locale makes the point the separator, which the "60." row needs whatever the machine's
    // own locale is.
    QLocale::setDefault(QLocale(QLocale::C));
    Harness h;
    QVERIFY(h.showWithFocus());
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);

    QInputMethodEvent event;
    event.setCommitString(commit);
    // The commit reaches the line edit as an input method event with no key press, so a filter on
    // key events alone would miss it.
    QApplication::sendEvent(h.spin->lineEdit(), &event);

    QCOMPARE(h.spin->text(), text);
    QCOMPARE(changes.count(), text == QStringLiteral("60") ? 0 : 1);
}

void TestLenientSpinBox::enterIsRefusedAndConsumed_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    // The key on the number pad has its own key code and carries the keypad modifier, so it is a
    // case apart from Return.
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestLenientSpinBox::enterIsRefusedAndConsumed() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Harness h;
    QVERIFY(h.showWithFocus());
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);
    // The text would stay "60" also if the field merely ignored the key. Only this spy tells that
    // apart, since an ignored Enter goes on to the dialog and clicks OK.
    QSignalSpy defaultPressed(h.other, &QPushButton::clicked);

    QTest::keyClick(h.spin->lineEdit(), key, modifiers);

    QCOMPARE(h.spin->text(), QStringLiteral("60"));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(defaultPressed.count(), 0);
    QVERIFY(h.window.isVisible());
}

void TestLenientSpinBox::ctrlEnterBreaksLine_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("text");

    // The cursor column counts from the front of "60": position 1 lies between the digits, 2
    // behind them and 0 before them.
    QTest::newRow("Ctrl+Return inside")
        << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << "6\n0";
    QTest::newRow("Ctrl+Return at end")
        << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << "60\n";
    QTest::newRow("Ctrl+keypad Enter")
        << Qt::Key_Enter << (Qt::ControlModifier | Qt::KeypadModifier) << 0 << "\n60";
}

void TestLenientSpinBox::ctrlEnterBreaksLine() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, cursor);
    QFETCH(QString, text);
    Harness h;
    QVERIFY(h.showWithFocus());
    h.spin->lineEdit()->setCursorPosition(cursor);
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);
    QSignalSpy defaultPressed(h.other, &QPushButton::clicked);

    QTest::keyClick(h.spin->lineEdit(), key, modifiers);

    QCOMPARE(h.spin->text(), text);
    // A line break anywhere makes the text read as no number. Even "60\n" and "\n60" give the
    // minimum, 1, and not 60.
    QCOMPARE(h.spin->value(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(defaultPressed.count(), 0);
}

void TestLenientSpinBox::editingKeys() {
    Harness h;
    QVERIFY(h.showWithFocus());
    QLineEdit* field = h.spin->lineEdit();
    // Counts edits only. Of the keys up to the first count, Backspace, the typed 5 and Delete
    // change the text, which makes three; the cursor keys add nothing.
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);

    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(h.spin->text(), QStringLiteral("6"));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, '5');
    QCOMPARE(h.spin->text(), QStringLiteral("56"));
    // Right and Left cancel out: the cursor goes from behind the 5 to the end and back, so Delete
    // takes the 6.
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(h.spin->text(), QStringLiteral("5"));
    QCOMPARE(changes.count(), 3);

    // Emptied first, so that the "5" found after Ctrl+C can only come from this copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("5"));
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5"));
    QCOMPARE(changes.count(), 3);

    // Cut and undo are edits like any other and report one change each.
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(h.spin->text(), QString());
    QCOMPARE(changes.count(), 4);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.spin->text(), QStringLiteral("5"));
    QCOMPARE(changes.count(), 5);
}

// The first row traced: Shift+Left selects the 0 of "60", 7 replaces it and gives "67", undo
// brings back "60", redo gives "67" again and 8 goes behind it, "678". If redo left the 7
// selected, the 8 would replace it. In the last row the expected text is split before its final
// "0", because a hex escape takes every hex digit that follows and would swallow it.
void TestLenientSpinBox::redoAfterTypingOverASelection_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");

    // A step in quotes is one key whose text that is; any other a key sequence.
    QTest::newRow("selected leftwards, redone by Ctrl+Y")
        << "60" << QStringList{"Shift+Left", "\"7\"", "Ctrl+Z", "Ctrl+Y", "\"8\""} << "678";
    QTest::newRow("selected leftwards, redone by Ctrl+Shift+Z")
        << "60" << QStringList{"Shift+Left", "\"7\"", "Ctrl+Z", "Ctrl+Shift+Z", "\"8\""} << "678";
    QTest::newRow("selected rightwards")
        << "60" << QStringList{"Home", "Shift+Right", "\"7\"", "Ctrl+Z", "Ctrl+Y", "\"8\""} << "780";
    QTest::newRow("two digits selected leftwards")
        << "600" << QStringList{"Shift+Left", "Shift+Left", "\"7\"", "Ctrl+Z", "Ctrl+Y", "\"8\""} << "678";
    // The input the fuzzer found: an ESC typed with a digit, as a key whose text both are.
    QTest::newRow("with a control character")
        << "66666666" << QStringList{"Shift+Left", "\"66\"", "\"6\x1b\"", "Ctrl+Z", "Ctrl+Y", "\"0\""}
        << "6666666666\x1b"
           "0";
}

void TestLenientSpinBox::redoAfterTypingOverASelection() {
    // A redone edit leaves the cursor after it and nothing selected, so the
    // next key types there and replaces nothing.
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    Harness h;
    QVERIFY(h.showWithFocus());
    QLineEdit* field = h.spin->lineEdit();
    // This leaves the cursor at the end, where the rows that begin with Shift+Left need it to
    // select the last digit.
    h.spin->setText(start);

    for (const QString& step : steps) {
        // The key code is 0 and only the text counts, with its two quotes cut off. That lets one
        // key press carry several characters, such as "66".
        if (step.startsWith(u'"')) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key(0), step.mid(1, step.size() - 2),
                                Qt::NoModifier);
            continue;
        }
        const QKeySequence sequence = QKeySequence::fromString(step);
        // Only the first combination of the sequence is sent, so each step must name a single one.
        QTest::keyClick(field, sequence[0].key(), sequence[0].keyboardModifiers());
        // Which keys redo depends on the platform, so the selection is checked only after a step
        // that is bound to redo there.
        if (QKeySequence::keyBindings(QKeySequence::Redo).contains(sequence))
            QVERIFY2(!field->hasSelectedText(), qPrintable(field->selectedText()));
    }

    QCOMPARE(h.spin->text(), text);
    QVERIFY(!field->hasSelectedText());
}

void TestLenientSpinBox::pasteIsNotFiltered_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("replaceAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    // Letters refused when typed come in by pasting. "60abc" reads as no number, so the value
    // falls to the minimum.
    QTest::newRow("letters after the number") << "abc" << false << "60abc" << 1;
    // The dollar sign marks hexadecimal: 1F is 16 + 15 = 31.
    QTest::newRow("hexadecimal over all") << "$1F" << true << "$1F" << 31;
    QTest::newRow("line break over all") << "1\n2" << true << "1\n2" << 1;
}

void TestLenientSpinBox::pasteIsNotFiltered() {
    QFETCH(QString, clipboard);
    QFETCH(bool, replaceAll);
    QFETCH(QString, text);
    QFETCH(int, value);
    Harness h;
    QVERIFY(h.showWithFocus());
    QLineEdit* field = h.spin->lineEdit();
    // Either the whole "60" is selected and gets replaced, or the cursor goes to the end with
    // nothing selected and the paste is appended.
    if (replaceAll)
        field->selectAll();
    else
        field->end(false);
    QApplication::clipboard()->setText(clipboard);
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);

    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(h.spin->text(), text);
    QCOMPARE(h.spin->value(), value);
    // Replacing a selection removes and inserts text, yet it must be reported as one change.
    QCOMPARE(changes.count(), 1);
}

// A step adds or subtracts 10 from the number as typed and then clamps the result: "0" up gives
// 10, not 11 as it would if 0 were first raised to 1. Text that reads as no number counts as the
// minimum, so an empty field goes up to 11. Results are not rounded to tens.
void TestLenientSpinBox::stepping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");

    struct Case {
        const char* name;
        const char* start;
        bool up;
        const char* text;
        int changes;
    };
    // The changes column follows the text, not the value: "+600" up stays at 600 but loses its
    // sign, which is one change. The rows at the ends of the 32-bit range need the step to be
    // worked out without overflow, since 2147483647 + 10 does not fit an int. "$1F" up is 31 + 10,
    // shown in decimal as "41".
    const Case cases[] = {
        {"60 down", "60", false, "50", 1},
        {"10 down to minimum", "10", false, "1", 1},
        {"minimum down stays", "1", false, "1", 0},
        {"minimum up", "1", true, "11", 1},
        {"595 up to maximum", "595", true, "600", 1},
        {"maximum up stays", "600", true, "600", 0},
        {"typed 900 down", "900", false, "600", 1},
        {"typed 900 up", "900", true, "600", 1},
        {"typed 0 up", "0", true, "10", 1},
        {"typed -5 down", "-5", false, "1", 1},
        {"empty up", "", true, "11", 1},
        {"empty down", "", false, "1", 1},
        {"letters up", "abc", true, "11", 1},
        {"plus 600 up", "+600", true, "600", 1},
        {"largest 32-bit up", "2147483647", true, "600", 1},
        {"lowest 32-bit down", "-2147483648", false, "1", 1},
        {"hexadecimal up", "$1F", true, "41", 1},
    };
    // Each case runs once by key and once by button with the same expected result, so the two ways
    // of stepping cannot drift apart.
    for (const bool byButton : {false, true}) {
        for (const Case& c : cases) {
            QTest::addRow("%s by %s", c.name, byButton ? "button" : "key")
                << QString::fromLatin1(c.start) << c.up << byButton << QString::fromLatin1(c.text)
                << c.changes;
        }
    }
}

void TestLenientSpinBox::stepping() {
    QFETCH(QString, start);
    QFETCH(bool, up);
    QFETCH(bool, byButton);
    QFETCH(QString, text);
    QFETCH(int, changes);
    Harness h;
    QVERIFY(h.showWithFocus());
    // Set before the spy is connected, so only the step itself is counted.
    h.spin->setText(start);
    QSignalSpy spy(h.spin, &LenientSpinBox::changed);

    if (byButton)
        QTest::mouseClick(up ? h.spin->upButton() : h.spin->downButton(), Qt::LeftButton);
    else
        QTest::keyClick(h.spin->lineEdit(), up ? Qt::Key_Up : Qt::Key_Down);

    QCOMPARE(h.spin->text(), text);
    QCOMPARE(spy.count(), changes);
}

void TestLenientSpinBox::stepsDownToMinimum_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("by key") << false;
    QTest::newRow("by button") << true;
}

void TestLenientSpinBox::stepsDownToMinimum() {
    QFETCH(bool, byButton);
    Harness h;
    QVERIFY(h.showWithFocus());
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);
    // From 10 a full step would give 0, which clamps to 1. The seventh step finds 1 already shown
    // and changes nothing, hence six signals for seven steps.
    const QStringList expected{"50", "40", "30", "20", "10", "1", "1"};
    for (const QString& text : expected) {
        if (byButton)
            QTest::mouseClick(h.spin->downButton(), Qt::LeftButton);
        else
            QTest::keyClick(h.spin->lineEdit(), Qt::Key_Down);
        QCOMPARE(h.spin->text(), text);
    }
    QCOMPARE(changes.count(), 6);
}

void TestLenientSpinBox::arrowButtonPutsFocusIntoField() {
    Harness h;
    QVERIFY(h.showWithFocus());
    // Focus has to be elsewhere first, or the button press would have nothing to move.
    h.other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(h.other->hasFocus());

    QTest::mousePress(h.spin->upButton(), Qt::LeftButton);
    QTRY_VERIFY(h.spin->lineEdit()->hasFocus());
    // The press moves the focus but does not step; the release below does. The wait above has to
    // end before the button's repeat delay is over, or a first repeat would already have changed
    // the text.
    QCOMPARE(h.spin->text(), QStringLiteral("60"));
    QTest::mouseRelease(h.spin->upButton(), Qt::LeftButton);
    QCOMPARE(h.spin->text(), QStringLiteral("70"));
    QVERIFY(h.spin->lineEdit()->hasFocus());
}

void TestLenientSpinBox::holdingArrowButtonRepeats() {
    Harness h;
    QVERIFY(h.showWithFocus());
    // From 1 upwards, repeated steps show 11, 21, 31 and so on, which makes every step countable
    // from the final value.
    h.spin->setText(QStringLiteral("1"));
    QAbstractButton* up = h.spin->upButton();
    QCOMPARE(up->autoRepeatDelay(), 400);
    QCOMPARE(up->autoRepeatInterval(), 100);
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);

    QElapsedTimer held;
    held.start();
    QTest::mousePress(up, Qt::LeftButton);
    // Pressing alone does not step; the first step of a held button comes when the repeat delay
    // has passed.
    QCOMPARE(h.spin->text(), QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(h.spin->value() > 1, 5000);
    // Coarse timers may fire a little early, never this early.
    QVERIFY2(held.elapsed() >= 350, qPrintable(QString::number(held.elapsed())));
    // Reaching 31 takes three steps, so this shows that the repeat goes on and was not a single
    // late step.
    QTRY_VERIFY_WITH_TIMEOUT(h.spin->value() >= 31, 5000);
    QTest::mouseRelease(up, Qt::LeftButton);

    QVERIFY(!up->isDown());
    // How many repeats fit in depends on the machine, so the count is derived from the value
    // reached: at 31, (31 - 1) / 10 = 3 changes are expected. A lost, doubled or unreported step
    // breaks one of the two checks.
    QCOMPARE((h.spin->value() - 1) % 10, 0);
    QCOMPARE(changes.count(), (h.spin->value() - 1) / 10);
}

void TestLenientSpinBox::focusOutCorrects_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");

    struct Case {
        const char* name;
        const char* start;
        const char* text;
    };
    // Only a number outside 1 to 600 is rewritten. "+600" is in range and keeps its sign, and
    // "99999999999" does not fit 32 bits, so it reads as no number and stays as typed instead of
    // becoming 600.
    const Case cases[] = {
        {"zero", "0", "1"},
        {"negative", "-5", "1"},
        {"just above", "601", "600"},
        {"far above", "900", "600"},
        {"plus in range stays", "+600", "+600"},
        {"in range stays", "250", "250"},
        {"letters stay", "abc", "abc"},
        {"empty stays", "", ""},
        {"beyond 32-bit stays", "99999999999", "99999999999"},
        {"line break stays", "6\n0", "6\n0"},
    };
    // Every case runs for all three ways of leaving the field and for a direct call of correct,
    // which must give the same text.
    for (const char* how : {"Tab", "Backtab", "click", "correct"}) {
        for (const Case& c : cases) {
            QTest::addRow("%s by %s", c.name, how)
                << QString::fromLatin1(c.start) << QString::fromLatin1(how) << QString::fromLatin1(c.text);
        }
    }
}

void TestLenientSpinBox::focusOutCorrects() {
    QFETCH(QString, start);
    QFETCH(QString, how);
    QFETCH(QString, text);
    Harness h;
    QVERIFY(h.showWithFocus());
    h.spin->setText(start);
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);

    // The dialog has just two controls that take the focus, so Tab and Backtab both lead to the OK
    // button.
    if (how == QLatin1String("Tab"))
        QTest::keyClick(h.spin->lineEdit(), Qt::Key_Tab);
    else if (how == QLatin1String("Backtab"))
        QTest::keyClick(h.spin->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    else if (how == QLatin1String("click"))
        QTest::mouseClick(h.other, Qt::LeftButton);
    else
        h.spin->correct();

    // A direct call of correct moves no focus, so there is nothing to wait for.
    if (how != QLatin1String("correct"))
        QTRY_VERIFY(h.other->hasFocus());
    QCOMPARE(h.spin->text(), text);
    QCOMPARE(changes.count(), text == start ? 0 : 1);
}

void TestLenientSpinBox::deactivationDoesNotCorrect_data() {
    QTest::addColumn<bool>("popup");
    QTest::newRow("another window") << false;
    QTest::newRow("popup menu") << true;
}

// Losing the focus to another window or a popup leaves an out-of-range text alone, as the focus
// will return to the field; only moving to another control corrects it. The test takes the focus
// away, checks that 900 stayed, brings it back and then leaves by Tab.
void TestLenientSpinBox::deactivationDoesNotCorrect() {
    QFETCH(bool, popup);
    Harness h;
    QVERIFY(h.showWithFocus());
    h.spin->setText(QStringLiteral("900"));
    QSignalSpy changes(h.spin, &LenientSpinBox::changed);
    // Shows that the field really lost its focus, once and for the expected reason. Without it,
    // the unchanged 900 would also pass if no focus-out had happened at all.
    FocusOutRecorder focusOuts(h.spin->lineEdit());

    QWidget otherWindow;
    QMenu menu(&h.window);
    menu.addAction(QStringLiteral("Valami"));
    if (popup) {
        menu.popup(h.window.mapToGlobal(QPoint(10, 30)));
        QTRY_VERIFY(menu.isVisible());
    } else {
        otherWindow.setGeometry(200, 200, 100, 50);
        otherWindow.show();
        otherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        // The other window can be active a moment before the line edit has lost its focus, so that
        // is waited for as well.
        QTRY_VERIFY(!h.spin->lineEdit()->hasFocus());
    }
    const Qt::FocusReason reason = popup ? Qt::PopupFocusReason : Qt::ActiveWindowFocusReason;
    QCOMPARE(focusOuts.reasons, QList<Qt::FocusReason>{reason});
    QCOMPARE(h.spin->text(), QStringLiteral("900"));
    QCOMPARE(changes.count(), 0);

    // Back in the window, leaving the field still corrects.
    if (popup) {
        menu.close();
    } else {
        h.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
    }
    // The focus returns to the line edit by itself; the test does not set it, and the Tab below
    // needs it there.
    QTRY_VERIFY(h.spin->lineEdit()->hasFocus());
    QCOMPARE(h.spin->text(), QStringLiteral("900"));
    QTest::keyClick(h.spin->lineEdit(), Qt::Key_Tab);
    QCOMPARE(h.spin->text(), QStringLiteral("600"));
    QCOMPARE(changes.count(), 1);
}

void TestLenientSpinBox::layoutAndArrows() {
    Harness h;
    QVERIFY(h.showWithFocus());
    const QRect field = h.spin->lineEdit()->geometry();
    const QRect up = h.spin->upButton()->geometry();
    const QRect down = h.spin->downButton()->geometry();
    // The buttons take 16 pixels on the right, 65 - 16 = 49, and share the height of 22 equally.
    // The line edit fills the rest with no gap.
    QCOMPARE(field, QRect(0, 0, 49, 22));
    QCOMPARE(up, QRect(49, 0, 16, 11));
    QCOMPARE(down, QRect(49, 11, 16, 11));

    // Each arrow is drawn, pointing its way: widest row at the base.
    const QColor ink = h.spin->upButton()->palette().color(QPalette::ButtonText);
    const QImage upImage = h.spin->upButton()->grab().toImage();
    const QImage downImage = h.spin->downButton()->grab().toImage();
    // Gives the number of inked pixels per row from top to bottom, leaving out empty rows, so the
    // margin around the arrow does not matter. An arrow pointing up gives a growing list, such as
    // 1, 3, 5.
    auto rowsOfInk = [&ink](const QImage& image) {
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            const int n = countOf(image.copy(0, y, image.width(), 1), ink);
            if (n > 0)
                rows.append(n);
        }
        return rows;
    };
    const QList<int> upRows = rowsOfInk(upImage);
    const QList<int> downRows = rowsOfInk(downImage);
    // Fewer than three rows would be a line or a dot rather than an arrow.
    QVERIFY(upRows.size() >= 3);
    QVERIFY(upRows.front() < upRows.back());
    // Read from the bottom, the down arrow must match the up arrow row for row, so both have the
    // same size and opposite directions.
    QList<int> reversed(downRows.rbegin(), downRows.rend());
    QCOMPARE(reversed, upRows);
}

void TestLenientSpinBox::accessibility() {
    // The focused field is the spin box to assistive technology, named by the
    // spin box's buddy label; the spin box is only a nameless group around it.
    QWidget window;
    QLabel label(QStringLiteral("Játékidő:"), &window);
    auto* spin = gameTimeField(&window);
    // The buddy is the spin box, not its line edit, so the relation found on the line edit below
    // has to be passed on from the outer widget.
    label.setBuddy(spin);

    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(spin);
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QVERIFY(group->text(QAccessible::Name).isEmpty());
    QVERIFY(group->relations(QAccessible::Label).isEmpty());

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin->lineEdit());
    QVERIFY(field);
    QCOMPARE(field->role(), QAccessible::SpinBox);
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("60"));
    // Each relation is a pair of the related object and the kind of relation; first is the label.
    const auto labels = field->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Játékidő:"));

    QAccessibleValueInterface* value = field->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 60);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 600);
    QCOMPARE(value->minimumStepSize().toInt(), 10);
    // Setting a value by this way clamps just as setValue does.
    value->setCurrentValue(900);
    QCOMPARE(spin->text(), QStringLiteral("600"));

    // What is typed stays readable, number or not.
    spin->setText(QStringLiteral("7x"));
    QAccessibleTextInterface* text = field->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 2);
    QCOMPARE(text->text(0, 2), QStringLiteral("7x"));
    // The value is given as the text itself; as a number, "7x" would come out as the minimum and
    // hide what was typed.
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("7x"));

    QAccessibleInterface* upButton = QAccessible::queryAccessibleInterface(spin->upButton());
    QVERIFY(upButton);
    QCOMPARE(upButton->role(), QAccessible::Button);
    // The button shows only a drawn arrow, so its name is all a screen reader can say about it.
    QVERIFY(!upButton->text(QAccessible::Name).isEmpty());
}

// The two rows that would wrap are chosen so that converting first gives a wrong but believable
// result: 2^32 + 1 cut to 32 bits is 1, which is in range and would show "1" instead of "600".
void TestLenientSpinBox::accessibleValueClampsBeforeConverting_data() {
    QTest::addColumn<double>("asked");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in range") << 30.0 << "30";
    QTest::newRow("above") << 900.0 << "600";
    QTest::newRow("below") << 0.0 << "1";
    QTest::newRow("2^32 + 1 would wrap to 1") << 4294967297.0 << "600";
    QTest::newRow("-2^31 - 1 would wrap to 2^31 - 1") << -2147483649.0 << "1";
    QTest::newRow("1e12") << 1e12 << "600";
    QTest::newRow("-1e12") << -1e12 << "1";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "600";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "1";
    // Every comparison with not-a-number is false, so clamping cannot bring it into the range. It
    // has to be caught separately, and the field keeps its 60.
    QTest::newRow("not a number changes nothing") << std::numeric_limits<double>::quiet_NaN() << "60";
}

// Assistive technology sends the value as a double, of any size.
void TestLenientSpinBox::accessibleValueClampsBeforeConverting() {
    QFETCH(double, asked);
    QFETCH(QString, shown);
    QWidget window;
    auto* spin = gameTimeField(&window);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin->lineEdit());
    // Checked before use, so a missing interface fails the row instead of crashing the whole run.
    QVERIFY(field && field->valueInterface());
    field->valueInterface()->setCurrentValue(asked);
    QCOMPARE(spin->text(), shown);
}

// A hidden dialog disables its controls: nothing set from outside reaches them.
void TestLenientSpinBox::aDisabledFieldTakesNoAccessibleValue() {
    QWidget window;
    auto* spin = gameTimeField(&window);
    QSignalSpy changes(spin, &widgets::LenientSpinBox::changed);
    // Disabling the window disables the children with it; the field itself is not touched.
    window.setEnabled(false);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin->lineEdit());
    field->valueInterface()->setCurrentValue(30);
    QCOMPARE(spin->text(), QStringLiteral("60"));
    QCOMPARE(changes.count(), 0);
    // The same call on the same interface works once the window is enabled again, so it was the
    // disabled state that held back the first one.
    window.setEnabled(true);
    field->valueInterface()->setCurrentValue(30);
    QCOMPARE(spin->text(), QStringLiteral("30"));
}

// Widgets need a running application object, which this main function creates before the tests.
QTEST_MAIN(TestLenientSpinBox)
#include "tst_lenientspinbox.moc"
