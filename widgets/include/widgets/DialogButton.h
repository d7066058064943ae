// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace widgets {

// A push button; the OK kind carries the caption "OK" with a green check mark,
// is its dialog's default button and accepts the dialog when clicked.
class DialogButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool okKind READ isOkKind WRITE setOkKind)

public:
    explicit DialogButton(QWidget* parent = nullptr);

    [[nodiscard]] bool isOkKind() const { return okKind_; }
    void setOkKind(bool ok);

    [[nodiscard]] static QIcon checkMark();

private:
    bool okKind_ = false;
};

} // namespace widgets
