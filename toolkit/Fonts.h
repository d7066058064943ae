#pragma once

class QWidget;

namespace toolkit {

// Sizes in the forms are character heights in pixels, which a Designer form
// cannot hold (it knows point sizes only). A widget in a form states its size
// in the dynamic property "fontPixelSize"; this gives each such widget under
// root, root included, that pixel size, parents before children.
void applyFontPixelSizes(QWidget& root);

// The forms name the original faces; where the system lacks them, these free
// look-alikes, which the set-up installs, take their place: Liberation Sans for
// "MS Sans Serif" and Comic Neue for "Comic Sans MS".
void registerFontSubstitutes();

} // namespace toolkit
