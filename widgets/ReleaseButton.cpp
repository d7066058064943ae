// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/ReleaseButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace widgets {

namespace {

class AccessibleReleaseButton final : public QAccessibleWidget {
public:
    explicit AccessibleReleaseButton(ReleaseButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return button()->caption();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        return s;
    }
    // A player who plays by actions (switch access, voice control) has both
    // buttons: Press is the left button, and Qt's action for a secondary
    // click, ShowMenu, the right one.
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction())
            button()->deliverMouseUp(Qt::LeftButton);
        else if (name == showMenuAction())
            button()->deliverMouseUp(Qt::RightButton);
    }
    QString localizedActionName(const QString& name) const override {
        if (name == pressAction())
            //: The action that clicks the game's button with the LEFT mouse button, as switch access and
            //: voice control offer it.
            return QCoreApplication::translate("ReleaseButton", "Bal kattintás");
        if (name == showMenuAction())
            //: The action that clicks the game's button with the RIGHT mouse button.
            return QCoreApplication::translate("ReleaseButton", "Jobb kattintás");
        return QAccessibleWidget::localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override {
        if (name == pressAction())
            //: What the left-click action does, for switch access and voice control.
            return QCoreApplication::translate("ReleaseButton",
                                               "Mintha az egér bal gombjával kattintanál rá");
        if (name == showMenuAction())
            //: What the right-click action does, for switch access and voice control.
            return QCoreApplication::translate("ReleaseButton",
                                               "Mintha az egér jobb gombjával kattintanál rá");
        return QAccessibleWidget::localizedActionDescription(name);
    }

private:
    ReleaseButton* button() const { return static_cast<ReleaseButton*>(object()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("widgets::ReleaseButton") && object && object->isWidgetType())
        return new AccessibleReleaseButton(static_cast<ReleaseButton*>(object));
    return nullptr;
}

} // namespace

ReleaseButton::ReleaseButton(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void ReleaseButton::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void ReleaseButton::deliverMouseUp(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        holding_ = false;
        setDown(false);
    }
    emit mouseUp(button);
}

void ReleaseButton::setDown(bool down) {
    if (down == down_)
        return;
    down_ = down;
    update();
}

void ReleaseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = caption_;
    option.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void ReleaseButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        holding_ = true;
        setDown(true);
    }
}

void ReleaseButton::mouseMoveEvent(QMouseEvent* event) {
    if (holding_)
        setDown(rect().contains(event->position().toPoint()));
}

void ReleaseButton::mouseReleaseEvent(QMouseEvent*) {
    // The release itself reaches mouseUp through ReleaseRouting.
}

} // namespace widgets
