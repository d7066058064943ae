#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace toolkit {

inline const QColor clSkyBlue{166, 202, 240};
inline const QColor clRed{255, 0, 0};
// Qt has no palette role for the end of an inactive title bar's gradient; this
// is the value of the usual desktop scheme.
inline const QColor clGradientInactiveCaption{215, 228, 242};

inline QColor clBtnFace() {
    return QGuiApplication::palette().color(QPalette::Button);
}
inline QColor clWindowText() {
    return QGuiApplication::palette().color(QPalette::WindowText);
}
inline QColor clInfoBk() {
    return QGuiApplication::palette().color(QPalette::ToolTipBase);
}

} // namespace toolkit
