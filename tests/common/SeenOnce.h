#pragma once

#include <functional>
#include <utility>

// A condition that a test waits for, read from a state other programs change
// meanwhile (/proc, a server's activity view, files being written): one
// reading may miss what is there, or show it twice. Once seen, it holds for
// the test, so that QTRY, which reads it again after its loop, sees it too.
// Only for what stays once it is there, until the test itself ends it.
class SeenOnce
{
public:
    explicit SeenOnce(std::function<bool()> look) : m_look(std::move(look)) {}
    bool operator()()
    {
        m_seen = m_seen || m_look();
        return m_seen;
    }

private:
    std::function<bool()> m_look;
    bool m_seen = false;
};
