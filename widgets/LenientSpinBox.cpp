// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/LenientSpinBox.h"

#include "widgets/Accessibility.h"
#include "widgets/NumberText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

constexpr int arrowColumnWidth = 16;

// What may be typed: digits, signs, the decimal separator of the locale in
// force at the time of typing, and control characters. Line breaks only come
// with Ctrl+Enter.
bool isAllowedInput(const QString& text) {
    const QString point = QLocale().decimalPoint();
    if (text == point)
        return true;
    return std::all_of(text.cbegin(), text.cend(), [&point](QChar c) {
        if (c == u'\r' || c == u'\n')
            return false;
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c.category() == QChar::Other_Control ||
               (point.size() == 1 && c == point.front());
    });
}

class Field final : public QLineEdit {
public:
    explicit Field(LenientSpinBox* owner) : QLineEdit(owner), owner_(owner) {
        // Qt's redo of typing over a selection made leftwards leaves a
        // selection that starts before the text, and the next key would
        // replace the characters before the cursor. A redo selects nothing.
        connect(this, &QLineEdit::textChanged, this, [this] {
            if (hasSelectedText() && selectionStart() < 0)
                deselect();
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        switch (event->key()) {
        case Qt::Key_Up:
            event->accept();
            owner_->stepUp();
            return;
        case Qt::Key_Down:
            event->accept();
            owner_->stepDown();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Taken here either way, so it never presses the dialog's default button.
            event->accept();
            if (modifiers & Qt::ControlModifier)
                insert(QStringLiteral("\n"));
            else
                QApplication::beep();
            return;
        default:
            break;
        }
        // Ctrl with a letter is a control character or a shortcut, whatever text
        // the platform gives it; Ctrl+Alt is AltGr on some systems and types.
        const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
        if (!control && !event->text().isEmpty() && !isAllowedInput(event->text())) {
            event->accept();
            QApplication::beep();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        if (event->commitString().isEmpty() || isAllowedInput(event->commitString())) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        QApplication::beep();
        // Keep the composition going, drop only the refused text.
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
        event->accept();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Leaving the window or opening a menu is not leaving the field.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            owner_->correct();
    }

private:
    LenientSpinBox* owner_;
};

class ArrowButton final : public QAbstractButton {
public:
    ArrowButton(Qt::ArrowType direction, QWidget* parent) : QAbstractButton(parent), direction_(direction) {
        setFocusPolicy(Qt::NoFocus);
        setAutoRepeat(true);
        setAutoRepeatDelay(400);
        setAutoRepeatInterval(100);
    }

    QSize sizeHint() const override { return {arrowColumnWidth, 11}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

        // A plain triangle stays crisp at the few pixels the button has.
        const int half = std::clamp(std::min((width() - 4) / 4, (height() - 3) / 2), 1, 4);
        const int shift = isDown() ? 1 : 0;
        const int cx = width() / 2 - (width() % 2 == 0 ? 1 : 0) + shift;
        const int top = (height() - (half + 1)) / 2 + shift;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(option.palette.color(QPalette::ButtonText));
        for (int row = 0; row <= half; ++row) {
            const int reach = direction_ == Qt::UpArrow ? row : half - row;
            painter.drawRect(cx - reach, top + row, 2 * reach + 1, 1);
        }
    }

private:
    Qt::ArrowType direction_;
};

// To assistive technology the field, which holds the keyboard focus, is the
// spin box: its label is the spin box's buddy, its value and range the spin
// edit's, its text what is typed. The spin box itself is only a group around
// it and the arrow buttons, so a screen reader names the control once.
class AccessibleSpinField final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface {
public:
    AccessibleSpinField(Field* field, LenientSpinBox* spin)
        : QAccessibleWidget(field, QAccessible::SpinBox), field_(field), spin_(spin) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field_->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.editable = !field_->isReadOnly();
        return st;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label) || !spin_->parentWidget())
            return found;
        for (QLabel* label : spin_->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == spin_)
                found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        return found;
    }

    // Value
    QVariant currentValue() const override { return spin_->value(); }
    // Clamped while still the number asked for: assistive technology sends a
    // double, and one beyond 32 bits would wrap round in the conversion. A
    // disabled field, as in a hidden dialog, takes nothing.
    void setCurrentValue(const QVariant& value) override {
        bool isNumber = false;
        const double asked = value.toDouble(&isNumber);
        if (!isNumber || std::isnan(asked) || !field_->isEnabled())
            return;
        const double clamped = std::clamp(asked, double(spin_->minimum()), double(spin_->maximum()));
        spin_->setValue(QVariant(clamped).toInt());
    }
    QVariant maximumValue() const override { return spin_->maximum(); }
    QVariant minimumValue() const override { return spin_->minimum(); }
    QVariant minimumStepSize() const override { return spin_->step(); }

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field_->hasSelectedText()) {
            *startOffset = field_->selectionStart();
            *endOffset = field_->selectionEnd();
        }
    }
    int selectionCount() const override { return field_->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        field_->setSelection(startOffset, endOffset - startOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            field_->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            field_->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field_->cursorPosition(); }
    void setCursorPosition(int position) override { field_->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return field_->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field_->text().size()); }
    QRect characterRect(int offset) const override {
        const QString shown = field_->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(field_->font());
        const QRect box = field_->contentsRect().marginsRemoved(field_->textMargins());
        const int x = box.x() + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(x, box.y(), metrics.horizontalAdvance(shown.at(offset)), box.height());
        return {field_->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field_->cursorPositionAt(field_->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    Field* field_;
    LenientSpinBox* spin_;
};

class AccessibleSpinBox final : public QAccessibleWidget {
public:
    explicit AccessibleSpinBox(LenientSpinBox* spin) : QAccessibleWidget(spin, QAccessible::Grouping) {}

    // The label belongs to the field: not as a relation, and not as the name
    // Qt would take from a buddy label either.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return QAccessibleWidget::relations(match & ~QAccessible::Label);
    }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("widgets::LenientSpinBox"))
        return new AccessibleSpinBox(static_cast<LenientSpinBox*>(object));
    if (auto* field = dynamic_cast<Field*>(object))
        if (auto* spin = qobject_cast<LenientSpinBox*>(field->parentWidget()))
            return new AccessibleSpinField(field, spin);
    return nullptr;
}

} // namespace

LenientSpinBox::LenientSpinBox(QWidget* parent)
    : QWidget(parent), field_(new Field(this)), up_(new ArrowButton(Qt::UpArrow, this)),
      down_(new ArrowButton(Qt::DownArrow, this)) {
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    forgetAccessibleInterface(this);
    forgetAccessibleInterface(field_);

    setFocusPolicy(field_->focusPolicy());
    setFocusProxy(field_);
    field_->setInputMethodHints(Qt::ImhPreferNumbers);
    field_->setText(QString::number(minimum_));
    //: What a screen reader calls the number field's up arrow.
    up_->setAccessibleName(QCoreApplication::translate("NumberField", "Növelés"));
    //: What a screen reader calls the number field's down arrow.
    down_->setAccessibleName(QCoreApplication::translate("NumberField", "Csökkentés"));

    // The initial text is no change.
    reportedText_ = field_->text();
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == reportedText_)
            return;
        reportedText_ = text;
        QAccessibleValueChangeEvent event(field_, this->value());
        QAccessible::updateAccessibility(&event);
        emit changed();
    });
    for (QAbstractButton* button : {up_, down_})
        connect(button, &QAbstractButton::pressed, field_,
                [this] { field_->setFocus(Qt::MouseFocusReason); });
    connect(up_, &QAbstractButton::clicked, this, &LenientSpinBox::stepUp);
    connect(down_, &QAbstractButton::clicked, this, &LenientSpinBox::stepDown);
    // A screen reader takes a mouse press for leaving the focused control and,
    // the focus staying put, would not speak the new value: tell it again.
    for (QAbstractButton* button : {up_, down_})
        connect(button, &QAbstractButton::clicked, field_, [this] {
            if (!field_->hasFocus())
                return;
            QAccessibleEvent focused(field_, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
        });
    layoutChildren();
}

void LenientSpinBox::configure(int minimum, int maximum, int step, int value) {
    Q_ASSERT(minimum <= maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
    reportedText_ = QString::number(std::clamp(value, minimum_, maximum_));
    field_->setText(reportedText_);
}

int LenientSpinBox::value() const {
    return textToInt(field_->text()).value_or(minimum_);
}

void LenientSpinBox::setValue(int value) {
    writeText(QString::number(std::clamp(value, minimum_, maximum_)));
}

QString LenientSpinBox::text() const {
    return field_->text();
}

void LenientSpinBox::setText(const QString& text) {
    writeText(text);
}

void LenientSpinBox::stepUp() {
    stepBy(step_);
}

void LenientSpinBox::stepDown() {
    stepBy(-std::int64_t{step_});
}

void LenientSpinBox::stepBy(std::int64_t delta) {
    // In 64 bits, so a typed extreme clamps instead of wrapping round.
    writeText(QString::number(std::clamp<std::int64_t>(value() + delta, minimum_, maximum_)));
}

void LenientSpinBox::correct() {
    const std::optional<std::int32_t> typed = textToInt(field_->text());
    if (!typed)
        return;
    if (*typed < minimum_)
        writeText(QString::number(minimum_));
    else if (*typed > maximum_)
        writeText(QString::number(maximum_));
}

void LenientSpinBox::writeText(const QString& text) {
    if (text == field_->text())
        return;
    QInputMethodEvent endComposition;
    QCoreApplication::sendEvent(field_, &endComposition);
    field_->setText(text);
}

QLineEdit* LenientSpinBox::lineEdit() const {
    return field_;
}

QAbstractButton* LenientSpinBox::upButton() const {
    return up_;
}

QAbstractButton* LenientSpinBox::downButton() const {
    return down_;
}

QSize LenientSpinBox::sizeHint() const {
    const QSize field = field_->sizeHint();
    return {field.width() + arrowColumnWidth, field.height()};
}

QSize LenientSpinBox::minimumSizeHint() const {
    const QSize field = field_->minimumSizeHint();
    return {field.width() + arrowColumnWidth, field.height()};
}

void LenientSpinBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void LenientSpinBox::layoutChildren() {
    const int arrows = std::min(arrowColumnWidth, width() / 2);
    const int upper = height() / 2;
    field_->setGeometry(0, 0, width() - arrows, height());
    up_->setGeometry(width() - arrows, 0, arrows, upper);
    down_->setGeometry(width() - arrows, upper, arrows, height() - upper);
}

} // namespace widgets
