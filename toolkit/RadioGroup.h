#pragma once

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace toolkit {

// A captioned group of radio buttons laid out in columns, read by item index.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    [[nodiscard]] int itemIndex() const; // -1 when none is selected
    void setItemIndex(int index);
    [[nodiscard]] QRadioButton* button(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* group_;
};

} // namespace toolkit
