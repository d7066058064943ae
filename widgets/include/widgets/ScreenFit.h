// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace widgets {

// Where a window whose frame is `frame` goes: where it is, if it lies wholly
// inside one of the screens' available areas; otherwise moved the least way
// into the area it overlaps most (the first area when it overlaps none), its
// top-left corner kept on screen when it is bigger than the area. Returns the
// frame's new top-left corner. At a fractional scale factor the window system
// rounds each edge to a device pixel, which can push the far edge one device
// pixel past the area's; there two logical pixels are kept free at the right
// and the bottom.
[[nodiscard]] QPoint fitOnScreen(const QRect& frame, const QList<QRect>& availableAreas, qreal scale = 1.0);

// Puts a top-level window at its first place, and from then on, each time it
// is shown, brings it wholly inside the screen if it would run off it (as it
// does on a small screen or under a scale factor, where places are logical
// pixels). The frame counts where it is known.
void placeOnScreen(QWidget& window, QPoint firstPlace);

} // namespace widgets
