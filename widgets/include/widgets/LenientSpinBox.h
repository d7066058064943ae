// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <cstdint>

class QAbstractButton;
class QLineEdit;

namespace widgets {

// An edit line for a whole number with up and down arrow buttons at its right,
// the game-time field. Unlike QSpinBox it lets any
// integer (or any text at all) stand while typing; value() reads the text, and
// the range only applies when stepping, on correct(), and when the focus moves
// to another control of the same window.
class LenientSpinBox : public QWidget {
    Q_OBJECT

public:
    // Range 0..0 until configure() gives the real one.
    explicit LenientSpinBox(QWidget* parent = nullptr);

    // Sets range, step and value as creating the field would: no change is reported.
    void configure(int minimum, int maximum, int step, int value);

    // The text read as an integer; the minimum when it is not one.
    [[nodiscard]] int value() const;
    // Writes value clamped to the range as plain decimal text.
    void setValue(int value);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);

    [[nodiscard]] int minimum() const { return minimum_; }
    [[nodiscard]] int maximum() const { return maximum_; }
    [[nodiscard]] int step() const { return step_; }

    void stepUp();
    void stepDown();

    // An integer outside the range becomes the nearer bound; any other text
    // stays as it is.
    void correct();

    [[nodiscard]] QLineEdit* lineEdit() const;
    [[nodiscard]] QAbstractButton* upButton() const;
    [[nodiscard]] QAbstractButton* downButton() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // Every change of the text, however it came.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void stepBy(std::int64_t delta);
    void writeText(const QString& text);
    void layoutChildren();

    int minimum_ = 0;
    int maximum_ = 0;
    int step_ = 1;
    QString reportedText_; // the text the last change event told of
    QLineEdit* field_;
    QAbstractButton* up_;
    QAbstractButton* down_;
};

} // namespace widgets
