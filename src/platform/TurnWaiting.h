#pragma once

#include <chrono>
#include <functional>

class TDatabase;

// Runs `change`, a change in a transaction of its own, until it gets its turn
// while other programs keep the database busy (BusyError), waiting `patience`
// in all; then a BusyError telling the whole wait is passed on. For changes
// that nobody can repeat by hand, such as a job intake: they wait their turn
// instead of failing. Every wait of every attempt (for its turn among the
// writers, for the locks, for the readers at its commit) and the pauses
// between the attempts draw on that patience, the work of the attempts does
// not. On a file an attempt waits as long as the patience lasts; on a server,
// where a writer waits for a lock a few seconds at a time, the change is run
// again after a growing pause. Inside another transaction `change` runs once,
// since only the outermost one can be repeated.
void retryWhileBusy(TDatabase &database, std::chrono::milliseconds patience, const std::function<void()> &change);
