#include "toolkit/Fonts.h"

#include <QByteArray>
#include <QFont>
#include <QVariant>
#include <QWidget>

namespace toolkit {

void applyFontPixelSize(QWidget& widget, const QByteArray& changedProperty) {
    if (changedProperty != FontPixelSizeProperty)
        return;
    const QVariant size = widget.property(FontPixelSizeProperty);
    if (!size.isValid())
        return;
    QFont font = widget.font();
    font.setPixelSize(size.toInt());
    widget.setFont(font);
}

void registerFontSubstitutes() {
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
}

} // namespace toolkit
