#include "toolkit/Fonts.h"

#include <QStringList>

namespace toolkit {

namespace {

QFont font(const QStringList& families, int pixelSize) {
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace

QFont dialogFont(int pixelSize) {
    return font(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
                pixelSize);
}

QFont comicFont(int pixelSize) {
    return font(QStringList{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                            QStringLiteral("DejaVu Sans")},
                pixelSize);
}

} // namespace toolkit
