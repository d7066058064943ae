#pragma once

#include <QPushButton>

namespace toolkit {

// A push button; the OK kind carries the caption "OK" with a green check mark,
// is its dialog's default button and accepts the dialog when clicked.
class BitBtn : public QPushButton {
    Q_OBJECT

public:
    enum class Kind { Custom, Ok };

    BitBtn(Kind kind, const QString& caption, QWidget* parent);

    [[nodiscard]] static QIcon checkMark();
};

} // namespace toolkit
