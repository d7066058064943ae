// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>

namespace app {

// Qt waits on the user-interface thread for the session bus and for the
// accessibility services (the bus launcher, the accessibility bus, its
// registry) as it builds the first window, each for up to 25 s. This asks
// them the same questions ahead, through libdbus on a thread of its own,
// while the application object is built; the program then waits for the
// answers, never past `patience` from the check's start. A silent session bus
// is left out; a silent accessibility service costs Qt's accessibility bridge
// alone, for this run, and keeps the session bus. Where the desktop has
// accessibility off and nothing forces it on, nothing past the bus launcher's
// status is asked, and the bridge stays off. Qt 6.4 decides on its bridge once,
// as the first window is built: a service that answers after that cannot
// bring it back in the same run.
class BusCheck {
public:
    // Where the check found silence, in the order Qt meets the services.
    enum class Silent { Nothing, SessionBus, BusLauncher, AccessibilityBus, Registry };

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

    // Call before the first window is built: a session bus that has not
    // greeted back by the end of the patience is replaced with none.
    void settleSessionBus();
    // Call next: when an accessibility service Qt would wait on has not
    // answered by the end of the patience, or the desktop has accessibility
    // off, Qt's accessibility bridge is pointed at no accessibility bus.
    void settleAccessibility();

    [[nodiscard]] Silent silent() const { return silent_; }
    // Whether the check went past the desktop's accessibility status.
    [[nodiscard]] bool askedAccessibility() const;
    // The line for standard error, untranslated (context "BusCheck", one
    // argument: the patience in seconds), or nullptr when nothing was left out.
    [[nodiscard]] const char* leftOutText() const;
    [[nodiscard]] std::chrono::milliseconds patience() const { return patience_; }

    struct State;

private:
    std::shared_ptr<State> state_;
    std::chrono::milliseconds patience_;
    std::chrono::steady_clock::time_point deadline_;
    Silent silent_ = Silent::Nothing;
};

} // namespace app
