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
    // For the database file `databaseFile`. The turn file is made at the
    // first take(), so that looking at a database makes nothing beside it.
    explicit WritersTurn(const QString &databaseFile);
    ~WritersTurn();
    WritersTurn(const WritersTurn &) = delete;
    WritersTurn &operator=(const WritersTurn &) = delete;

    // Waits in the queue until the turn comes; false when `deadline` came
    // first. Where no turn file can be made or locked (a folder of another
    // user, a file system without locks) there is no queue: true at once.
    bool take(std::chrono::steady_clock::time_point deadline);
    // Hands the turn on to the next in the queue.
    void release();

    // The turn file of the database `databaseFile`: its name and this.
    static constexpr char fileSuffix[] = "-turn";
    static QString turnFileOf(const QString &databaseFile);

private:
    QString m_path;
    int m_descriptor = -1;
    bool m_held = false;
};
