#pragma once

#include <chrono>
#include <functional>

class TDatabase;

// Runs `change`, a change in a transaction of its own, again after a growing
// pause while other programs keep the database too busy to take it
// (BusyError), until `patience` is spent; then the last BusyError, telling
// the whole wait, is passed on. For changes that nobody can repeat by hand,
// such as a job intake: they wait their turn instead of failing. Inside
// another transaction `change` runs once, since only the outermost one can be
// repeated.
void retryWhileBusy(TDatabase &database, std::chrono::milliseconds patience, const std::function<void()> &change);
