#include "platform/WakeAlarm.h"

#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace {

void ignoreWake(int) {}

// Our handler stands for the wake signal: put in place where the program has
// none of its own, never in place of one.
bool wakeHandlerInPlace()
{
    struct sigaction current = {};
    if (::sigaction(WakeAlarm::wakeSignal(), nullptr, &current) != 0)
        return false;
    if (current.sa_flags & SA_SIGINFO)
        return false;
    if (current.sa_handler == ignoreWake)
        return true;
    if (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN)
        return false;
    struct sigaction action = {};
    action.sa_handler = ignoreWake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // without SA_RESTART, so that the signal ends the call
    return ::sigaction(WakeAlarm::wakeSignal(), &action, nullptr) == 0;
}

// A blocked signal would wait until it is unblocked, and end nothing.
bool wakeSignalReaches()
{
    sigset_t blocked;
    return ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) == 0 && sigismember(&blocked, WakeAlarm::wakeSignal()) == 0;
}

timespec timespecOf(std::chrono::nanoseconds duration)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return {time_t(seconds.count()), long((duration - seconds).count())};
}

} // namespace

int WakeAlarm::wakeSignal()
{
    return SIGRTMIN + 4;
}

WakeAlarm::WakeAlarm(std::chrono::steady_clock::time_point deadline)
{
    // The handler comes first: a timer whose signal meets no handler would end the program.
    if (!wakeHandlerInPlace() || !wakeSignalReaches())
        return;
    sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = wakeSignal();
    event._sigev_un._tid = ::gettid();
    if (::timer_create(CLOCK_MONOTONIC, &event, &m_timer) != 0)
        return;
    const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration(1));
    itimerspec times = {};
    times.it_value = timespecOf(left);
    times.it_interval = timespecOf(std::chrono::milliseconds(20));
    if (::timer_settime(m_timer, 0, &times, nullptr) != 0) {
        ::timer_delete(m_timer);
        return;
    }
    m_armed = true;
}

WakeAlarm::~WakeAlarm()
{
    if (m_armed)
        ::timer_delete(m_timer);
}
