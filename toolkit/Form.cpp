#include "toolkit/Form.h"

#include "toolkit/Screens.h"

#include <QCloseEvent>
#include <QPushButton>

namespace toolkit {

Form::Form(QWidget* parent, const QString& caption, QSize client, QPoint firstPlace, SystemClose systemClose)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), systemClose_(systemClose) {
    setWindowTitle(caption);
    setFixedSize(client);
    setSizeGripEnabled(false);
    placeOnScreen(*this, firstPlace);
}

void Form::reject() {
    // Escape and every other cancel path: these dialogs have no cancel.
}

void Form::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    if (systemClose_ == SystemClose::Refuse)
        return;
    for (auto* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            button->click();
            return;
        }
    }
}

} // namespace toolkit
