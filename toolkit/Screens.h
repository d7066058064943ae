#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

class QByteArray;
class QWidget;

namespace toolkit {

// Under a Wayland session with an X server beside it, Qt's own Wayland plugin
// ignores the windows' places and, where the compositor leaves decorations to
// the client, draws minimise and maximise on every window; through the X
// server the window manager places the windows and honours their buttons.
// So there the X platform comes first, and Wayland only when no X server
// answers. A player's own QT_QPA_PLATFORM always wins. Call before the
// application object exists.
void preferPlatformForSession();

// The platform list for QT_QPA_PLATFORM, or nothing to leave Qt's own choice.
// Each argument is the value of that environment variable (empty when unset).
[[nodiscard]] std::optional<QByteArray> platformPreference(const QByteArray& qpaPlatform,
                                                           const QByteArray& sessionType,
                                                           const QByteArray& waylandDisplay,
                                                           const QByteArray& display);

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

} // namespace toolkit
