#pragma once

#include <QString>

// Gives the file `from` the name `to` in one step that never replaces what
// lies at `to` (a file, a folder, a symbolic link, even one that leads
// nowhere, whose target is not made either) and never copies. A file system
// that cannot rename so gives the file its new name by linkWithoutReplacing.
// False, with errno set (EEXIST where something lies at `to`), when it
// cannot; `from` is then left as it was.
bool renameWithoutReplacing(const QString &from, const QString &to);

// The same for file systems that cannot rename without replacing: the file
// gets `to` as a second name, which never replaces what lies there, and then
// loses `from`.
bool linkWithoutReplacing(const QString &from, const QString &to);
