// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace app {

// The forms name the original faces; where the system lacks them, these free
// look-alikes, which the set-up installs, take their place: Liberation Sans for
// "MS Sans Serif" and Comic Neue for "Comic Sans MS". On Windows, "Microsoft
// Sans Serif" takes the place of the bitmap "MS Sans Serif". Call it once the
// application object exists.
void registerFontSubstitutes();

} // namespace app
