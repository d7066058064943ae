#pragma once

#include <QDialog>

namespace toolkit {

// A dialog form: a title bar without icons or buttons, a fixed client area, a
// first place on the screen and afterwards wherever it was last closed.
// Escape does nothing. A close by the window system is refused, or taken as a
// click on the default button (which first takes the focus, as a click would).
class Form : public QDialog {
    Q_OBJECT

public:
    enum class SystemClose { Refuse, AsDefaultButton };

    Form(QWidget* parent, const QString& caption, QSize client, QPoint firstPlace, SystemClose systemClose);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SystemClose systemClose_;
};

} // namespace toolkit
