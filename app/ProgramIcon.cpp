// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramIcon.h"

namespace app {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/resources/icons/pirolda-%1.png").arg(size));
    return icon;
}

} // namespace app
