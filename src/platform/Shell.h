#pragma once

#include <QString>

// Our stand-in for the Windows shell: starting "net send" and opening a file
// with the program the desktop associates with it. Both only answer whether
// the start worked; neither waits nor shows anything.

// Starts `net` (found on PATH) with the arguments "send", computer and text,
// each passed as one argument and never through a shell.
bool startNetSend(const QString &computer, const QString &text);

// Hands the file to the desktop's opener; false when the file does not exist
// or the desktop refuses it.
bool openWithDesktop(const QString &fileName);
