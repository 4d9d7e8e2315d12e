/*
 * Keeps the sum of finished waits and the start of the one under way. The outermost WaitingTime
 * sets and clears that start; inner ones leave it alone and must end before it.
 */
#include "platform/WaitAllowance.h"

#include <algorithm>

WaitAllowance::Clock::duration WaitAllowance::waited() const
{
    return m_waitingSince ? m_waited + (Clock::now() - *m_waitingSince) : m_waited;
}

WaitAllowance::Clock::duration WaitAllowance::left() const
{
    // An overrun counts as zero, which isSpent() compares with.
    return std::max(m_allowance - waited(), Clock::duration::zero());
}

WaitingTime::WaitingTime(WaitAllowance &allowance) : m_allowance(allowance), m_outermost(!allowance.m_waitingSince)
{
    if (m_outermost)
        m_allowance.m_waitingSince = WaitAllowance::Clock::now();
}

WaitingTime::~WaitingTime()
{
    if (!m_outermost)
        return;
    m_allowance.m_waited += WaitAllowance::Clock::now() - *m_allowance.m_waitingSince;
    m_allowance.m_waitingSince.reset();
}
