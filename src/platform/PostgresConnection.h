#pragma once

#include "platform/DatabaseLocation.h"
#include "platform/ServerCallWatch.h"
#include "platform/SqlTranslator.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// PostgreSQL servers through Qt's driver, as the database layer uses them.
//
// Texts compare and order without regard to case for every letter through a
// collation of ICU that ignores case but not accents (a nondeterministic one):
// the engine itself decides, indexes serve the lookups, and the statements
// stay as the program writes them. Booleans are small integers 0 and 1 of a
// domain of their own, compared as on SQLite; dates are timestamps.

inline constexpr int postgresConnectTimeoutSeconds = 5;

// A stalled peer or server holds nobody up for long. A writer waits this long
// for the writers' lock at one go; the server ends the session of a program
// that keeps a transaction open without a word this long (a stopped program),
// which frees its locks, and notices a client gone while its session waits;
// TCP keep-alives find a peer that vanished from the network. A call that has
// not come back this long after its statement limit is given up by the client:
// the server no longer answers (ServerCallWatch).
inline constexpr std::chrono::seconds postgresLockWait{5};
inline constexpr std::chrono::seconds postgresIdleTransactionLimit{10};
inline constexpr std::chrono::seconds postgresUnansweredGrace{5};

// Opens `location` on `connection` (a new QPSQL connection) with its password
// and TLS mode, and sets the limits above and the `statementLimit` of each
// statement; a server that does not answer is given up after a few seconds.
// False, with `error`, when the database cannot be reached.
bool openPostgresDatabase(QSqlDatabase &connection, const DatabaseLocation &location, QString &error,
                          std::chrono::seconds statementLimit);
// The socket of the open `connection`; -1 when there is none.
int postgresSocket(const QSqlDatabase &connection);
// Reported by the server when a lock was not free within postgresLockWait.
bool isPostgresLockTimeout(const QSqlError &error);
// Reported by the server when a statement ran past its statement limit.
bool isPostgresStatementTimeout(const QSqlError &error);
// What a call to the server of `location` given up after `waited` (ServerCallWatch) tells.
QString postgresUnansweredText(const DatabaseLocation &location, std::chrono::seconds waited);

// Runs `call` (true when it succeeds; it sets `error` when it fails), which
// talks to the server of `location` on `connection`, while a ServerCallWatch
// gives it up after `limit`. When it failed because the watch gave it up,
// `error` says that the server did not answer.
template <typename Call>
bool callWithinLimit(const QSqlDatabase &connection, const DatabaseLocation &location, std::chrono::seconds limit,
                     QString &error, Call call)
{
    std::atomic<bool> gaveUp = false;
    bool ok = false;
    {
        const ServerCallWatch watch(postgresSocket(connection), limit, gaveUp);
        ok = call();
    }
    if (!ok && gaveUp)
        error = postgresUnansweredText(location, limit);
    return ok;
}

// The types of the columns of the tables in the database's schema; nullopt,
// with `error`, when they cannot be read.
std::optional<ColumnTypes> postgresColumnTypes(QSqlDatabase &connection, QString &error);

// Takes the lock that every writer of the database takes at the start of its
// transaction, so writers follow one another: a writer that finds a row
// missing and adds it, or looks for the lowest free id and uses it, is never
// overtaken by another one. Readers never wait for it. It waits for the lock
// `lockWait` at most (postgresLockWait at the longest), and so does every
// later wait for a lock of the transaction until limitPostgresLockWait. The
// statements of the transaction may run for `statementLimit` each.
bool lockForWriting(QSqlDatabase &connection, std::chrono::seconds statementLimit, std::chrono::milliseconds lockWait,
                    QSqlError &error);
// Lets each later wait for a lock of the transaction under way last
// `lockWait` at most (postgresLockWait at the longest, 1 ms at the shortest).
bool limitPostgresLockWait(QSqlDatabase &connection, std::chrono::milliseconds lockWait, QSqlError &error);

// The database counts the removals of rows and the changes of keys (ids that
// became free); false for one set up without the counter.
bool countsPostgresKeyChanges(QSqlDatabase &connection);
// The count so far; -1 when it cannot be read.
qint64 postgresKeyChanges(QSqlDatabase &connection);
// Counts a removal or a key change; done by the writer that made it, under the lock.
void notePostgresKeyChange(QSqlDatabase &connection);

// Makes the database of `location` on its server when it is missing (through
// the server's maintenance database "postgres"); `created` tells whether it
// did. True when the database exists now, or when the server cannot be asked
// (a user without rights beyond their own database) and opening it will tell.
bool ensurePostgresDatabase(const DatabaseLocation &location, bool &created, QString &error);
// Makes the database `target` on the server of `source` as a copy of it; nobody
// may be connected to `source` meanwhile.
bool copyPostgresDatabase(const DatabaseLocation &source, const QString &target, QString &error);
// Removes the database of `location` from its server.
bool dropPostgresDatabase(const DatabaseLocation &location, QString &error);

// The statements that set up a new database before the tables: the collation,
// the Boolean domain and the counter of key changes.
QStringList postgresSetupStatements();
// The statements that remove them again, once the tables are gone.
QStringList postgresTeardownStatements();
// The tables of the schema (written for SQLite) in PostgreSQL's types.
QString postgresSchema(const QString &sqliteSchema);
