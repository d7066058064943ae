// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>

// Aims a repeating tick so that what it draws shows on whole periods from its
// start. A timer fires a little after it is due, and drawing and sending the
// result to the screen take a little more: a few milliseconds, much the same
// every tick. The aim measures that lead on every tick and fires the next one
// that much earlier. The lead is the median of the last few ticks, so one late
// tick on a busy machine does not move the ones after it.
//
// Times are milliseconds on one steady clock; delays are whole milliseconds,
// as timers take them.
class TickAim {
public:
    // No aim is ever earlier than this: a lead this large means the machine
    // is busy, and figures shown that early would be no better than late ones.
    static constexpr double MaxLeadMs = 20.0;
    // Before the first tick there is nothing to measure. A timer's wait is
    // rounded up to whole milliseconds and a repaint takes about one more.
    static constexpr double InitialLeadMs = 2.0;
    static constexpr std::size_t Samples = 5;

    explicit TickAim(double periodMs) : periodMs_(periodMs) {}

    void setPeriod(double periodMs) { periodMs_ = periodMs; }
    [[nodiscard]] double lead() const;

    // The ticks start now; returns the delay to the first one.
    int start(double nowMs);
    // A tick's work ended now; returns the delay to the next tick. After a
    // stall longer than a period the ticks go on from now, without a burst to
    // catch up, as a plain repeating timer does.
    int ticked(double nowMs);

private:
    int aim(double atMs, double nowMs);

    double periodMs_;
    double startMs_ = 0.0;
    long ticks_ = 0;
    double aimedAtMs_ = 0.0;
    std::array<double, Samples> late_{};
    std::size_t lateCount_ = 0;
};
