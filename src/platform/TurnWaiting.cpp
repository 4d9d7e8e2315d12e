#include "platform/TurnWaiting.h"

#include "base/Errors.h"
#include "platform/Database.h"
#include "platform/WaitAllowance.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <thread>

namespace {

constexpr std::chrono::milliseconds firstPause{20};
constexpr std::chrono::milliseconds longestPause{1000};

} // namespace

void retryWhileBusy(TDatabase &database, std::chrono::milliseconds patience, const std::function<void()> &change)
{
    if (database.inTransaction()) {
        change();
        return;
    }
    WaitAllowance allowance(patience);
    database.setWaitAllowance(&allowance);
    const auto allowanceEnds = qScopeGuard([&database] { database.setWaitAllowance(nullptr); });
    std::chrono::milliseconds pause = firstPause;
    for (;;) {
        try {
            change();
            return;
        } catch (const BusyError &) {
            if (allowance.isSpent())
                throw BusyError(database.busyText(allowance.waited()));
        }
        // A pause of its own length for each waiting program, so that they do
        // not all come back at the same moment; the pause is a wait too.
        const std::chrono::milliseconds ownPause =
            pause + std::chrono::milliseconds(QRandomGenerator::global()->bounded(int(pause.count())));
        {
            const WaitingTime waiting(allowance);
            std::this_thread::sleep_for(std::min<WaitAllowance::Clock::duration>(ownPause, allowance.left()));
        }
        pause = std::min(pause * 2, longestPause);
    }
}
