#pragma once

#include <QString>

// Gives the file `from` the name `to` in one step that never replaces what
// lies at `to` (a file, a folder, a symbolic link, even one that leads
// nowhere, whose target is not made either) and never copies. A file system
// that cannot rename so gives the file its new name by linkWithoutReplacing.
// False, with errno set, when it cannot; `from` is then left as it was.
// errno is EEXIST where something lies at `to`, and ENOTSUP where the file
// system can neither rename without replacing nor link (many network shares
// and virtual machines' shared folders): see renameOverReservation.
bool renameWithoutReplacing(const QString &from, const QString &to);

// The same for file systems that cannot rename without replacing: the file
// gets `to` as a second name, which never replaces what lies there, and then
// loses `from`.
bool linkWithoutReplacing(const QString &from, const QString &to);

// The same for file systems that can do neither: `to` is reserved with an
// empty file, made only where nothing lies, and `from` is renamed over that
// reservation of its own. An interruption (SIGINT, SIGTERM, SIGHUP) of this
// thread waits until the rename is done; a program killed in between leaves
// the empty reservation at `to`. False, with errno (EEXIST where something
// lies at `to`), when it cannot; `to` is then left as it was.
bool renameOverReservation(const QString &from, const QString &to);
