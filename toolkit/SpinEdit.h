#pragma once

#include <QWidget>

namespace toolkit {

// The game-time field; its editing rules are still to come.
class SpinEdit : public QWidget {
    Q_OBJECT

public:
    SpinEdit(int minimum, int maximum, int step, int value, QWidget* parent = nullptr);
    [[nodiscard]] int value() const;
    [[nodiscard]] QString text() const;

signals:
    void changed();

private:
    int value_;
};

} // namespace toolkit
