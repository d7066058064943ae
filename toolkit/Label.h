#pragma once

#include <QLabel>

namespace toolkit {

// A label that, like the original's, is opaque on its parent's colour and by
// default sizes itself to its text; setAutoSize(false) keeps a fixed size.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(const QString& text, QWidget* parent = nullptr);

    void setAutoSize(bool autoSize);
    void setCaption(const QString& text);
    void setColor(const QColor& color);

private:
    bool autoSize_ = true;
};

} // namespace toolkit
