#pragma once

#include <atomic>
#include <chrono>

// The client library of a database server waits for the server's answer
// without any limit: a server process that stopped, or a connection that
// stalled on the way, would hold the program for ever. While a call to a
// server runs, a watch thread shuts the connection's socket down once the call
// has taken longer than it may, so that the call returns with an error (and
// the connection is lost).
class ServerCallWatch
{
public:
    // Watches one call on the connection whose socket is `socket` (none when
    // negative), allowed to take `limit`; `gaveUp` is set when the watch shut
    // the socket down.
    ServerCallWatch(int socket, std::chrono::milliseconds limit, std::atomic<bool> &gaveUp);
    ~ServerCallWatch();
    ServerCallWatch(const ServerCallWatch &) = delete;
    ServerCallWatch &operator=(const ServerCallWatch &) = delete;

private:
    friend class ServerCallWatcher;
    int m_socket;
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<bool> &m_gaveUp;
};
