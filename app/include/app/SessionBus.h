// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <chrono>

namespace app {

// Qt connects to the session bus and to the accessibility bus on the
// user-interface thread, and waits for each without a limit of its own: a bus
// that takes the connection but never answers, or an accessibility service
// that has stopped, would hold the program for minutes. Called before the
// application object exists, this asks, within `patience` in all, the session
// bus named in DBUS_SESSION_BUS_ADDRESS to authenticate and greet, and then the
// accessibility services Qt would use (the bus launcher, the accessibility bus,
// its registry) to answer, where they are running. If one is silent, it points
// this process at no session bus at all, so the program starts at once
// (without assistive technology, which a silent bus could not have carried
// anyway), and returns one line saying what was left out; empty otherwise.
QString avoidUnresponsiveSessionBus(std::chrono::milliseconds patience = std::chrono::milliseconds(500));

} // namespace app
