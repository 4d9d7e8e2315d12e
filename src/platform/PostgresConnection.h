#pragma once

#include "platform/DatabaseLocation.h"
#include "platform/SqlTranslator.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// PostgreSQL servers through Qt's driver, as the database layer uses them.
//
// Texts compare and order without regard to case for every letter through a
// collation of ICU that ignores case but not accents (a nondeterministic one):
// the engine itself decides, indexes serve the lookups, and the statements
// stay as the program writes them. Booleans are small integers 0 and 1 of a
// domain of their own, compared as on SQLite; dates are timestamps.

inline constexpr int postgresConnectTimeoutSeconds = 5;

// Opens `location` on `connection` (a new QPSQL connection) with its password
// and TLS mode; a server that does not answer is given up after a few seconds.
// False, with `error`, when the database cannot be reached.
bool openPostgresDatabase(QSqlDatabase &connection, const DatabaseLocation &location, QString &error);

// The types of the columns of the tables in the database's schema; nullopt,
// with `error`, when they cannot be read.
std::optional<ColumnTypes> postgresColumnTypes(QSqlDatabase &connection, QString &error);

// Takes the lock that every writer of the database takes at the start of its
// transaction, so writers follow one another: a writer that finds a row
// missing and adds it, or looks for the lowest free id and uses it, is never
// overtaken by another one. Readers never wait for it.
bool lockForWriting(QSqlDatabase &connection, QString &error);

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
