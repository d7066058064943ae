#include "toolkit/BitBtn.h"

#include <QDialog>
#include <QPainter>
#include <QPainterPath>

namespace toolkit {

BitBtn::BitBtn(Kind kind, const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(true);
    if (kind != Kind::Ok)
        return;
    setText(QStringLiteral("OK"));
    setIcon(checkMark());
    setIconSize({16, 16});
    setDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->accept();
    });
}

QIcon BitBtn::checkMark() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    painter.setPen(QPen(QColor(0, 128, 0), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    return QIcon(pixmap);
}

} // namespace toolkit
