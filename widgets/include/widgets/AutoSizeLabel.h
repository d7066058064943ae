// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace widgets {

// A label that is opaque on its parent's colour and sizes itself to its text
// and font, keeping its top-left corner. A label of a fixed size is a plain
// QLabel.
class AutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    explicit AutoSizeLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that every caption change, the form's own
    // included, keeps the size in step with the text.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace widgets
