#pragma once

#include <QSqlDatabase>
#include <QString>

// Another program on an SQLite file, keeping its lock until end() or the end
// of its life: one that reads in a transaction of its own (a long analysis, a
// report, a backup), whose readers a commit must wait for; one in the middle
// of a change that does not queue for its turn (SQLite's shell), which holds
// the file against other writers; or one in the middle of its commit (or
// stopped there), which holds the file against readers and writers alike.
class AnotherProgramsLock
{
public:
    enum class Holds { Reading, Writing, Committing };

    AnotherProgramsLock(const QString &file, Holds holds);
    ~AnotherProgramsLock();
    AnotherProgramsLock(const AnotherProgramsLock &) = delete;
    AnotherProgramsLock &operator=(const AnotherProgramsLock &) = delete;

    // The lock was taken.
    bool isHeld() const { return m_held; }
    // Ends its transaction, storing nothing, and lets go of the file.
    void end();

private:
    QString m_name;
    QSqlDatabase m_connection;
    bool m_held = false;
};
