#pragma once

#include <chrono>
#include <functional>

class TDatabase;

// Runs `change`, a change in a transaction of its own, until it gets its turn
// while other programs keep the database busy (BusyError), for up to
// `patience`; then the last BusyError, telling the whole wait, is passed on.
// For changes that nobody can repeat by hand, such as a job intake: they wait
// their turn instead of failing. On a file every wait of the change (for its
// turn among the writers, for the lock, for the readers at its commit) lasts
// until the end of `patience`; on a server, where a writer waits for the lock
// a few seconds at a time, the change is run again after a growing pause.
// Inside another transaction `change` runs once, since only the outermost one
// can be repeated.
void retryWhileBusy(TDatabase &database, std::chrono::milliseconds patience, const std::function<void()> &change);
