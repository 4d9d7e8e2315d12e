#pragma once

// How long a test waits for what comes within moments on an idle machine: a
// signal, a window on the screen, a program's end. The limit only ends the
// wait for what never comes, so it leaves room for the sanitizer build beside
// other busy programs; a test that passes never waits for it.
inline constexpr int eventWaitMs = 60000;
