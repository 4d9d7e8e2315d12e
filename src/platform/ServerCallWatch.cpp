#include "platform/ServerCallWatch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <vector>

// The one thread that looks after the calls of every connection. It looks a
// few times a second: a call is given up a little after its limit, and
// watching a call costs no more than a lock.
class ServerCallWatcher
{
public:
    static ServerCallWatcher &instance()
    {
        static ServerCallWatcher watcher;
        return watcher;
    }

    void add(ServerCallWatch *call)
    {
        const std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }

    void remove(ServerCallWatch *call)
    {
        const std::lock_guard lock(m_mutex);
        m_calls.erase(std::find(m_calls.begin(), m_calls.end(), call));
    }

    ~ServerCallWatcher()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static constexpr std::chrono::milliseconds lookEvery{250};

    ServerCallWatcher() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            m_wake.wait_for(lock, lookEvery);
            const auto now = std::chrono::steady_clock::now();
            for (ServerCallWatch *call : m_calls) {
                // The call is still running, so the socket is still its connection's.
                if (now >= call->m_deadline && !call->m_gaveUp.exchange(true))
                    ::shutdown(call->m_socket, SHUT_RDWR);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<ServerCallWatch *> m_calls;
    std::thread m_thread;
    bool m_stopping = false;
};

ServerCallWatch::ServerCallWatch(int socket, std::chrono::milliseconds limit, std::atomic<bool> &gaveUp)
    : m_socket(socket), m_deadline(std::chrono::steady_clock::now() + limit), m_gaveUp(gaveUp)
{
    if (m_socket >= 0)
        ServerCallWatcher::instance().add(this);
}

ServerCallWatch::~ServerCallWatch()
{
    if (m_socket >= 0)
        ServerCallWatcher::instance().remove(this);
}
