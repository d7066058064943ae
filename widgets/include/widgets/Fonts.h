// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace widgets {

// Sizes in the forms are character heights in pixels, which a Designer form
// cannot hold (it knows point sizes only). A widget in a form states its size
// in the dynamic property "fontPixelSize".
inline constexpr char FontPixelSizeProperty[] = "fontPixelSize";

// Gives form and each widget in it the pixel size its property names, the
// window before what it contains, so a control without a size of its own takes
// its window's.
void applyFontPixelSizes(QWidget& form);

// Builds `window` from its Designer form, uic's `ui`, with the pixel sizes the
// form names: each window's constructor starts with it.
template <typename Ui, typename Window> void setupForm(Ui& ui, Window& window) {
    ui.setupUi(&window);
    applyFontPixelSizes(window);
}

} // namespace widgets
