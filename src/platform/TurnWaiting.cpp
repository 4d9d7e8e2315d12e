#include "platform/TurnWaiting.h"

#include "base/Errors.h"
#include "platform/Database.h"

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
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + patience;
    database.setTurnDeadline(deadline);
    const auto deadlineEnds = qScopeGuard([&database] { database.setTurnDeadline(std::nullopt); });
    std::chrono::milliseconds pause = firstPause;
    for (;;) {
        try {
            change();
            return;
        } catch (const BusyError &) {
            const auto now = std::chrono::steady_clock::now();
            if (now + pause >= deadline)
                throw BusyError(database.busyText(std::chrono::duration_cast<std::chrono::milliseconds>(now - start)));
        }
        // A pause of its own length for each waiting program, so that they do
        // not all come back at the same moment.
        std::this_thread::sleep_for(pause + std::chrono::milliseconds(QRandomGenerator::global()->bounded(int(pause.count()))));
        pause = std::min(pause * 2, longestPause);
    }
}
