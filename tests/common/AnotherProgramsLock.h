#pragma once

#include "platform/DatabaseLocation.h"

#include <QSqlDatabase>
#include <QString>

// Another program on a database, keeping its lock until end() or the end of
// its life. On an SQLite file: one that reads in a transaction of its own (a
// long analysis, a report, a backup), whose readers a commit must wait for;
// one in the middle of a change that does not queue for its turn (SQLite's
// shell), which holds the file against other writers; or one in the middle of
// its commit (or stopped there), which holds the file against readers and
// writers alike. On a server: one that reads every table as it stands at one
// moment and keeps writers out meanwhile (a consistent export, an index
// build), or a writer of this program holding the writers' lock.
class AnotherProgramsLock
{
public:
    enum class Holds {
        Reading,
        Writing,
        Committing, // files only
    };

    AnotherProgramsLock(const QString &file, Holds holds);
    AnotherProgramsLock(const DatabaseLocation &location, Holds holds);
    ~AnotherProgramsLock();
    AnotherProgramsLock(const AnotherProgramsLock &) = delete;
    AnotherProgramsLock &operator=(const AnotherProgramsLock &) = delete;

    // The lock was taken.
    bool isHeld() const { return m_held; }
    // Ends its transaction, storing nothing, and lets go of the database.
    void end();

private:
    void holdFile(const QString &file, Holds holds);
    void holdServer(const DatabaseLocation &location, Holds holds);

    QString m_name;
    QSqlDatabase m_connection;
    bool m_held = false;
};
