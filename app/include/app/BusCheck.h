// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>

namespace app {

// Qt waits on the user-interface thread for the session bus (its platform
// themes and services, as the application object is built) and for the
// accessibility services (the bus launcher, the accessibility bus, its
// registry, as it builds the first window), each for up to 25 s, and for ever
// on a bus that hangs up during the call. This asks them the same questions
// ahead, through libdbus on a thread of its own; the program settles the
// session bus before the application object and the accessibility services
// before the first window, never waiting past `patience` from the check's
// start. Each silence is blamed on whoever failed to answer:
// a bus daemon that goes quiet is its bus, whatever was asked of it. A silent
// or hung-up session bus is left out; a failing accessibility service costs
// Qt's accessibility bridge alone, for this run, and keeps the session bus.
// Qt's bridge is then always handed the accessibility bus to join, or none,
// so it asks the session bus nothing itself. Where the desktop has
// accessibility off and nothing forces it on, or no bus launcher runs, the
// bridge stays off. Where no session bus is named and the login session has
// none, the game starts none (the bus library would start one through X11
// that outlives the game). Qt 6.4 decides on its bridge once, as the first
// window is built: a service that answers after that cannot bring it back in
// the same run. From Qt 6.8, which follows the desktop's status as it
// changes, an accessibility bus that answers is left to Qt's bridge even
// with the status off.
class BusCheck {
public:
    // Where the check found silence, in the order Qt meets the services, or
    // a bus that hung up.
    enum class Silent {
        Nothing,
        SessionBus,
        BusLauncher,
        AccessibilityBus,
        Registry,
        SessionBusHungUp,
        AccessibilityBusHungUp
    };

    // Started cold on a busy machine, the bus launcher, the accessibility bus
    // and the registry answered within 0.2 s; a registry held up for 3 s must
    // still be heard. Five seconds covers that with room for a slow disk.
    static constexpr std::chrono::milliseconds DefaultPatience{5000};

    // Starts asking at once; reads the environment now.
    explicit BusCheck(std::chrono::milliseconds patience = DefaultPatience);
    // Leaves a question still pending to end on its own.
    ~BusCheck();
    BusCheck(const BusCheck&) = delete;
    BusCheck& operator=(const BusCheck&) = delete;

    // Call before the application object is built: a session bus that has
    // not greeted back and answered a question by the end of the patience,
    // or hung up, is replaced with none.
    void settleSessionBus();
    // Call next: Qt's accessibility bridge is pointed at the accessibility bus
    // that answered, or at none when a bus or service Qt would wait on has
    // not answered by the end of the patience, the desktop has accessibility
    // off, or there is no accessibility bus.
    void settleAccessibility();

    [[nodiscard]] Silent silent() const { return silent_; }
    // Whether the check went past the desktop's accessibility status.
    [[nodiscard]] bool askedAccessibility() const;
    // The line for standard error, untranslated (context "BusCheck"; a
    // silence's line takes one argument: the patience in seconds), or nullptr
    // when nothing was left out.
    [[nodiscard]] const char* leftOutText() const;
    [[nodiscard]] std::chrono::milliseconds patience() const { return patience_; }

    struct State;

private:
    void leaveOut(Silent silent);
    static void leaveOutSessionBus();

    std::shared_ptr<State> state_;
    std::chrono::milliseconds patience_;
    std::chrono::steady_clock::time_point deadline_;
    Silent silent_ = Silent::Nothing;
};

} // namespace app
