#pragma once

#include <chrono>
#include <optional>

// What one change may spend waiting for other programs: for its turn among
// the writers, for their locks, for the readers when it stores, and, for a
// change that is tried again, the pauses in between. Only waiting draws on
// it; the change's own work, however long it takes, does not.
class WaitAllowance
{
public:
    using Clock = std::chrono::steady_clock;

    explicit WaitAllowance(std::chrono::milliseconds allowance) : m_allowance(allowance) {}

    // What has been waited so far, a wait under way included.
    Clock::duration waited() const;
    Clock::duration left() const;
    bool isSpent() const { return left() == Clock::duration::zero(); }
    // When a wait that begins now has to end at the latest.
    Clock::time_point endOfAWaitBeginningNow() const { return Clock::now() + left(); }

private:
    friend class WaitingTime;

    Clock::duration m_allowance;
    Clock::duration m_waited{};
    std::optional<Clock::time_point> m_waitingSince;
};

// Counts the time from its making to its end as waited, drawn from an
// allowance. A wait inside another counts once.
class WaitingTime
{
public:
    explicit WaitingTime(WaitAllowance &allowance);
    ~WaitingTime();
    WaitingTime(const WaitingTime &) = delete;
    WaitingTime &operator=(const WaitingTime &) = delete;

private:
    WaitAllowance &m_allowance;
    bool m_outermost;
};
