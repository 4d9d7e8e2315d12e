#include "platform/WritersTurn.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The signal that ends a wait for the turn at its deadline. A blocking
// flock() has no time limit of its own; a timer of the waiting thread
// interrupts it instead.
int wakeSignal()
{
    return SIGRTMIN + 4;
}

void ignoreWake(int) {}

void installWakeHandler()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = ignoreWake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // without SA_RESTART, so that the signal ends the wait
        return ::sigaction(wakeSignal(), &action, nullptr) == 0;
    }();
    Q_UNUSED(installed);
}

timespec timespecOf(std::chrono::nanoseconds duration)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return {time_t(seconds.count()), long((duration - seconds).count())};
}

// Interrupts a blocking call of the thread that made it at `deadline`, and
// every few milliseconds after that, so that a call entered just after the
// deadline is interrupted too.
class WakeAlarm
{
public:
    explicit WakeAlarm(std::chrono::steady_clock::time_point deadline)
    {
        installWakeHandler();
        sigevent event = {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = wakeSignal();
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &m_timer) != 0)
            return;
        m_armed = true;
        const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration(1));
        itimerspec times = {};
        times.it_value = timespecOf(left);
        times.it_interval = timespecOf(std::chrono::milliseconds(20));
        ::timer_settime(m_timer, 0, &times, nullptr);
    }
    ~WakeAlarm()
    {
        if (m_armed)
            ::timer_delete(m_timer);
    }
    WakeAlarm(const WakeAlarm &) = delete;
    WakeAlarm &operator=(const WakeAlarm &) = delete;
    bool isArmed() const { return m_armed; }

private:
    timer_t m_timer = {};
    bool m_armed = false;
};

} // namespace

WritersTurn::WritersTurn(const QString &databaseFile) : m_path(turnFileOf(databaseFile)) {}

WritersTurn::~WritersTurn()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor); // hands a turn still held on
}

QString WritersTurn::turnFileOf(const QString &databaseFile)
{
    return databaseFile + QLatin1String(fileSuffix);
}

bool WritersTurn::take(std::chrono::steady_clock::time_point deadline)
{
    if (m_held)
        return true;
    if (m_descriptor < 0) {
        // Read access is all that flock() needs, so that writers of other
        // users share the file as made by the first one (the umask decides).
        m_descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (m_descriptor < 0)
            return true;
    }
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_held = true;
        return true;
    }
    if (errno != EWOULDBLOCK)
        return true;
    const WakeAlarm alarm(deadline);
    if (!alarm.isArmed())
        return true;
    for (;;) {
        if (::flock(m_descriptor, LOCK_EX) == 0) {
            m_held = true;
            return true;
        }
        if (errno != EINTR)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

void WritersTurn::release()
{
    if (!m_held)
        return;
    m_held = false;
    ::flock(m_descriptor, LOCK_UN);
}
