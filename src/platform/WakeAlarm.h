#pragma once

#include <chrono>
#include <ctime>

// Ends a blocking call of the thread that set it (the call fails with EINTR)
// at a deadline, and every few milliseconds after it, so that a call entered
// just after the deadline is ended too: a time limit for calls that have none
// of their own, such as a waiting flock().
class WakeAlarm
{
public:
    explicit WakeAlarm(std::chrono::steady_clock::time_point deadline);
    ~WakeAlarm();
    WakeAlarm(const WakeAlarm &) = delete;
    WakeAlarm &operator=(const WakeAlarm &) = delete;

    // False when no alarm could be set up: the program has a handler of its
    // own for wakeSignal(), this thread blocks it, or no timer is left.
    // Nothing is armed then; the caller waits without blocking instead,
    // looking again every few milliseconds.
    bool isArmed() const { return m_armed; }

    // The signal that ends the call. Its handler does nothing.
    static int wakeSignal();

private:
    timer_t m_timer = {};
    bool m_armed = false;
};
