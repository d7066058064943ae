// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace app {

// The program's icon in the sizes built into it.
[[nodiscard]] QIcon programIcon();

} // namespace app
