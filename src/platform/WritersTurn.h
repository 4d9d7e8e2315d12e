#pragma once

#include <QString>
#include <chrono>

// The turn of one connection among the programs that change one database
// file. Writers queue for it in the order they come: a lock on the file
// "<database>-turn" beside the database, which the kernel hands on first
// come, first served. Under sustained contention each writer thus waits for
// the few that came before it, not until it happens to try at the moment the
// file is free. SQLite's own locks still keep the file consistent; the turn
// only decides who tries next.
class WritersTurn
{
public:
    // For the database file `databaseFile` (its real path, links resolved, so
    // that every program finds the same turn file). The turn file is made at
    // the first take(), so that looking at a database makes nothing beside
    // it, and appears only once it has the database file's group and
    // permissions (where the file system can give a file no name without
    // replacing what is there, a moment after it appears).
    explicit WritersTurn(const QString &databaseFile);
    ~WritersTurn();
    WritersTurn(const WritersTurn &) = delete;
    WritersTurn &operator=(const WritersTurn &) = delete;

    // Waits in the queue until the turn comes; false when `deadline` came
    // first. An EngineError, naming the turn file and what to do, when it
    // cannot serve as one: something else stands at its name (a link, a
    // folder, a pipe), or this program may not open it. Only where the file
    // system keeps no such locks is there no queue: true at once.
    bool take(std::chrono::steady_clock::time_point deadline);
    // Hands the turn on to the next in the queue.
    void release();

    // The turn file of the database `databaseFile`: its name and this.
    static constexpr char fileSuffix[] = "-turn";
    static QString turnFileOf(const QString &databaseFile);

private:
    void open();
    // The turn file as it is there; -1, with errno, when it cannot be opened.
    int openExisting();
    // A new turn file; -1, with errno (EEXIST when another program made one
    // meanwhile), when none is made.
    int makeAnew();
    // A new file at `path`, where nothing lies, with the database file's
    // group and permissions; -1, with errno, when none is made.
    int makeExclusively(const QByteArray &path) const;
    // Takes the turn, waiting for it when `wait` (until a WakeAlarm ends the
    // wait); true when it is held, or when there is no queue to wait in.
    bool lock(bool wait);
    [[noreturn]] void refuse(const QString &why) const;

    QString m_databaseFile;
    QString m_path;
    int m_descriptor = -1;
    bool m_openedForReading = false; // read-write was refused
    bool m_held = false;
    bool m_noLocks = false; // the file system keeps no locks of this kind
};
