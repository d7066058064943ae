#pragma once

#include <QFont>

namespace toolkit {

// The original fonts where the system has them, else free look-alikes that the
// set-up installs: Liberation Sans for the dialog face, Comic Neue for the big
// displays. Sizes are character heights in pixels.
[[nodiscard]] QFont dialogFont(int pixelSize);
[[nodiscard]] QFont comicFont(int pixelSize);

// Every window's own font size; controls without a font of their own use it.
inline constexpr int FormFontPx = 11;

} // namespace toolkit
