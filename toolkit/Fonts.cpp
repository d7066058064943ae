#include "toolkit/Fonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace toolkit {

namespace {

constexpr char pixelSizeProperty[] = "fontPixelSize";

void apply(QWidget& widget) {
    const QVariant size = widget.property(pixelSizeProperty);
    if (size.isValid()) {
        QFont font = widget.font();
        font.setPixelSize(size.toInt());
        widget.setFont(font);
    }
    for (QObject* child : widget.children())
        if (child->isWidgetType())
            apply(*static_cast<QWidget*>(child));
}

} // namespace

void applyFontPixelSizes(QWidget& root) {
    apply(root);
}

void registerFontSubstitutes() {
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
}

} // namespace toolkit
