// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A widgets::LenientSpinBox with the game's range (1 to 600, step 10) driven by a
// sequence of key presses, input-method commits, focus changes and direct
// calls decoded from the input. After every operation the field must agree
// with a small model of what it promises.

#include "ReferenceNumbers.h"
#include "widgets/LenientSpinBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int Minimum = 1;
constexpr int Maximum = 600;
constexpr int Step = 10;
constexpr int MaxOperations = 64;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool done() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | next();
        return static_cast<std::int32_t>(v);
    }

    // Mostly characters that matter to a number field; 0xF0 and above take
    // the next two bytes as any code unit, lone surrogates included.
    char16_t unit() {
        static constexpr char16_t common[] = {
            u'0', u'1', u'2',   u'5',   u'6',   u'9',   u'+',   u'-',   u'.',   u',', u'$',
            u' ', u'a', u'F',   u'x',   0x08,   0x09,   0x0A,   0x0D,   0x1B,   0x00, 0x7F,
            0x85, 0xA0, 0x066B, 0x0660, 0xFF10, 0x2212, 0x00B7, 0xD83D, 0xDE00,
        };
        const std::uint8_t b = next();
        if (b >= 0xF0)
            return static_cast<char16_t>(next() << 8 | next());
        return common[b % std::size(common)];
    }
    QString text(int maxLength) {
        QString s;
        for (int length = next() % (maxLength + 1); length > 0; --length)
            s.append(QChar(unit()));
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::string dump(const QString& s) {
    return reference::dump(s.toStdU16String());
}

// What the field says value() is: the text's number, even outside the range,
// and the minimum when the text is no number.
int modelValue(const QString& text) {
    return reference::parseInt(text.toStdU16String()).value_or(Minimum);
}

// Typed text the field must refuse: anything but digits, signs, the decimal
// separator of the locale in force, and control characters other than line
// breaks.
bool modelRefuses(const QString& typed) {
    const QString point = QLocale().decimalPoint();
    if (typed.isEmpty() || typed == point)
        return false;
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        const bool lineBreak = u == u'\n' || u == u'\r';
        const bool allowed = (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' ||
                             (point.size() == 1 && c == point.front()) || (control && !lineBreak);
        if (!allowed)
            return true;
    }
    return false;
}

bool isPlainInRange(const QString& text) {
    if (text.isEmpty() || text.size() > 3 || text.front() == u'0')
        return false;
    int v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v >= Minimum && v <= Maximum;
}

QString afterStep(const QString& before, int direction) {
    const std::int64_t target = std::int64_t{modelValue(before)} + std::int64_t{direction} * Step;
    return QString::number(std::clamp<std::int64_t>(target, Minimum, Maximum));
}

QString afterCorrect(const QString& before) {
    const std::optional<std::int32_t> v = reference::parseInt(before.toStdU16String());
    if (v && *v < Minimum)
        return QString::number(Minimum);
    if (v && *v > Maximum)
        return QString::number(Maximum);
    return before;
}

[[noreturn]] void fail(const char* op, const std::string& what, const QString& before, const QString& after,
                       const std::optional<QString>& expected = {}) {
    std::fprintf(stderr, "LenientSpinBox after %s: %s\n  before   %s\n  after    %s\n", op, what.c_str(),
                 dump(before).c_str(), dump(after).c_str());
    if (expected)
        std::fprintf(stderr, "  expected %s\n", dump(*expected).c_str());
    std::abort();
}

void sendKey(QLineEdit* field, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(field, &release);
}

Qt::KeyboardModifiers modifiersFrom(std::uint8_t b) {
    Qt::KeyboardModifiers m;
    if (b & 1)
        m |= Qt::ShiftModifier;
    if (b & 2)
        m |= Qt::ControlModifier;
    if (b & 4)
        m |= Qt::AltModifier;
    if (b & 8)
        m |= Qt::MetaModifier;
    if (b & 16)
        m |= Qt::KeypadModifier;
    return m;
}

// The key code a keyboard would give with a character: letters and digits
// have their own, the rest none.
int keyFor(const QString& text) {
    if (text.size() != 1 || text.front().unicode() > 0x7E || text.front().unicode() < 0x20)
        return 0;
    return text.front().toUpper().unicode();
}

const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Hungarian, QLocale::Hungary),
                           QLocale(QLocale::Arabic, QLocale::Egypt),
                           QLocale(QLocale::German, QLocale::Germany)};

struct EditKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
};
const EditKey editKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier, u"\b"},
    {Qt::Key_Delete, Qt::NoModifier, u"\x7f"},
    {Qt::Key_Left, Qt::NoModifier, u""},
    {Qt::Key_Right, Qt::NoModifier, u""},
    {Qt::Key_Home, Qt::NoModifier, u""},
    {Qt::Key_End, Qt::NoModifier, u""},
    {Qt::Key_Left, Qt::ShiftModifier, u""},
    {Qt::Key_Right, Qt::ShiftModifier, u""},
    {Qt::Key_Home, Qt::ShiftModifier, u""},
    {Qt::Key_End, Qt::ShiftModifier, u""},
    {Qt::Key_A, Qt::ControlModifier, u"\x01"},
    {Qt::Key_Z, Qt::ControlModifier, u"\x1a"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, u"\x1a"},
    {Qt::Key_Y, Qt::ControlModifier, u"\x19"},
    {Qt::Key_X, Qt::ControlModifier, u"\x18"},
    {Qt::Key_C, Qt::ControlModifier, u"\x03"},
    {Qt::Key_V, Qt::ControlModifier, u"\x16"},
    {Qt::Key_K, Qt::ControlModifier, u"\x0b"},
    {Qt::Key_Backspace, Qt::ControlModifier, u"\b"},
    {Qt::Key_Delete, Qt::ControlModifier, u"\x7f"},
    {Qt::Key_Insert, Qt::ShiftModifier, u""},
    {Qt::Key_Escape, Qt::NoModifier, u"\x1b"},
    {Qt::Key_Tab, Qt::NoModifier, u"\t"},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Font fallback warnings for exotic scripts would flood the fuzzer's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ACCESSIBILITY", "0");
    static int argc = 1;
    static char name[] = "fuzz_lenientspinbox";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    // Each input starts alike: same locale, empty clipboard, a new field.
    QLocale::setDefault(locales[0]);
    QGuiApplication::clipboard()->clear();
    widgets::LenientSpinBox spin;
    spin.configure(Minimum, Maximum, Step, in.int32());
    QLineEdit* field = spin.lineEdit();
    int changes = 0;
    QString preedit; // the input-method composition last left pending in the field
    QObject::connect(&spin, &widgets::LenientSpinBox::changed, &spin, [&changes] { ++changes; });

    if (!isPlainInRange(spin.text()))
        fail("construction", "the first text is not a number in range", {}, spin.text());

    for (int count = 0; count < MaxOperations && !in.done(); ++count) {
        const QString before = spin.text();
        const int changesBefore = changes;
        const char* op = "?";
        std::optional<QString> expected; // the exact text, where the model knows it
        bool stepped = false;

        int kind = in.next() % 10;
        // An input method takes the keys while it composes: it ends the
        // composition before any key reaches the field.
        if (!preedit.isEmpty() && kind <= 2)
            kind = 10;
        switch (kind) {
        case 0: { // a typed character, or two code units at once
            op = "typing";
            const std::uint8_t flags = in.next();
            QString typed(QChar(in.unit()));
            if (flags & 0x80)
                typed.append(QChar(in.unit()));
            const Qt::KeyboardModifiers modifiers = modifiersFrom(flags);
            const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
            const bool hadSelection = field->hasSelectedText();
            const int selectionStart = field->selectionStart();
            const int selectionLength = int(field->selectedText().size());
            const int cursor = field->cursorPosition();
            sendKey(field, keyFor(typed), modifiers, typed);
            if (!control && modelRefuses(typed)) {
                expected = before;
            } else if (modifiers == Qt::NoModifier && typed.size() == 1 && typed.front().isPrint()) {
                // An accepted printable character replaces the selection or goes in at the cursor.
                QString text = before;
                int at = cursor;
                if (hadSelection) {
                    text.remove(selectionStart, selectionLength);
                    at = selectionStart;
                }
                expected = text.insert(at, typed);
            }
            break;
        }
        case 1: { // editing keys
            op = "editing key";
            const EditKey& k = editKeys[in.next() % std::size(editKeys)];
            sendKey(field, k.key, k.modifiers, QString::fromUtf16(k.text));
            break;
        }
        case 2: { // arrows step; Enter types a line break only with Ctrl
            const std::uint8_t b = in.next();
            const Qt::KeyboardModifiers modifiers = modifiersFrom(b >> 2);
            switch (b & 3) {
            case 0:
                op = "Up key";
                sendKey(field, Qt::Key_Up, modifiers, {});
                expected = afterStep(before, +1);
                stepped = true;
                break;
            case 1:
                op = "Down key";
                sendKey(field, Qt::Key_Down, modifiers, {});
                expected = afterStep(before, -1);
                stepped = true;
                break;
            default:
                op = "Enter key";
                sendKey(field, (b & 3) == 2 ? Qt::Key_Return : Qt::Key_Enter, modifiers,
                        QStringLiteral("\r"));
                if (!(modifiers & Qt::ControlModifier))
                    expected = before;
                break;
            }
            break;
        }
        case 3:
            op = "stepUp()";
            spin.stepUp();
            expected = afterStep(before, +1);
            stepped = true;
            break;
        case 4:
            op = "stepDown()";
            spin.stepDown();
            expected = afterStep(before, -1);
            stepped = true;
            break;
        case 5: {
            op = "setText()";
            const QString text = in.text(12);
            spin.setText(text);
            expected = text;
            break;
        }
        case 6: {
            op = "setValue()";
            const std::int32_t v = in.int32();
            spin.setValue(v);
            expected = QString::number(std::clamp(v, Minimum, Maximum));
            break;
        }
        case 7:
            op = "correct()";
            spin.correct();
            expected = afterCorrect(before);
            break;
        case 8: { // leaving the field corrects it, unless the window or a menu took the focus
            op = "focus out";
            const auto reason = static_cast<Qt::FocusReason>(in.next() % 8);
            QFocusEvent out(QEvent::FocusOut, reason);
            QCoreApplication::sendEvent(field, &out);
            const bool stays = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            expected = stays ? before : afterCorrect(before);
            break;
        }
        case 9: {
            const std::uint8_t b = in.next();
            if (b & 1) {
                op = "locale change";
                QLocale::setDefault(locales[(b >> 1) % std::size(locales)]);
                expected = before;
            } else {
                op = "input method";
                preedit = (b & 2) ? in.text(3) : QString();
                const QString commit = in.text(4);
                // Composing over a selection replaces it whatever the commit, so
                // the refusal alone fixes the text only when nothing is selected.
                const bool hadSelection = field->hasSelectedText();
                QInputMethodEvent event(preedit, {});
                event.setCommitString(commit);
                QCoreApplication::sendEvent(field, &event);
                if (modelRefuses(commit) && !hadSelection)
                    expected = before;
            }
            break;
        }
        case 10: {
            op = "end of composition";
            QInputMethodEvent event;
            QCoreApplication::sendEvent(field, &event);
            preedit.clear();
            break;
        }
        }

        const QString after = spin.text();
        if (expected && after != *expected)
            fail(op, "the text is not what the model expects", before, after, *expected);
        if (stepped && !isPlainInRange(after))
            fail(op, "a step left something other than a plain number in range", before, after);
        // The cursor stays within the text and a pending composition: past
        // them, the next character typed would be padded out with blanks.
        if (field->cursorPosition() < 0 || field->cursorPosition() > after.size() + preedit.size())
            fail(op, "the cursor is at " + std::to_string(field->cursorPosition()) + ", outside the text",
                 before, after);
        // A selection lies within the text: the next key replaces it.
        if (field->hasSelectedText() && (field->selectionStart() < 0 || field->selectionEnd() > after.size()))
            fail(op,
                 "the selection runs from " + std::to_string(field->selectionStart()) + " to " +
                     std::to_string(field->selectionEnd()) + ", outside the text",
                 before, after);
        if (spin.value() != modelValue(after))
            fail(op,
                 "value() is " + std::to_string(spin.value()) + ", not " + std::to_string(modelValue(after)),
                 before, after);
        const int signalled = changes - changesBefore;
        if (signalled != (after != before ? 1 : 0))
            fail(op, "changed() came " + std::to_string(signalled) + " times", before, after);
    }
    return 0;
}
