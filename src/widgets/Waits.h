#pragma once

#include <functional>

// The pauses of the demonstration windows. A pause keeps the program painting
// and its timers running, but takes no user input until it ends, so a
// sequence of steps runs in its order and at its pace. Tests install a
// handler that returns at once.
using WaitHandler = std::function<void(int milliseconds)>;

// Pauses for the time given (or runs the installed handler).
void waitPainting(int milliseconds);
// Installs a handler (none: real pauses) and gives back the one it replaces.
WaitHandler setWaitHandler(WaitHandler handler);
