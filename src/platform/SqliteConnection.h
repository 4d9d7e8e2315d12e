#pragma once

#include "platform/Query.h"
#include "platform/SqlTranslator.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// SQLite files through Qt's driver, as the database layer keeps them.

// How long a statement waits for the lock that another connection holds.
inline constexpr std::chrono::seconds sqliteBusyWait{5};

// Opens the database file `fileName` on `connection` (a new QSQLITE
// connection): for reading and writing when this user may change both the
// file and its folder (where the rollback journal goes), for reading only
// otherwise, so that a file we may not write can still be viewed. The file
// keeps its own journal mode; a writer waits up to sqliteBusyWait for another
// one. Texts compare and order without regard to case for every letter. False,
// with `error`, when the file cannot be opened.
bool openSqliteFile(QSqlDatabase &connection, const QString &fileName, bool &readOnly, QString &error);

// Makes texts of the open SQLite `connection` compare and order without
// regard to case for every letter, not only A to Z as SQLite's own NOCASE
// does; ASCII texts order exactly as SQLite's NOCASE orders them.
//
// The text columns of our schema name the collation ZAM_NOCASE, which only
// our connections know: SQLite's own shell and other programs then refuse to
// check, rebuild or search the indexes on those columns instead of rebuilding
// them in an order in which our lookups miss rows. Files made before named
// SQLite's NOCASE and were indexed in our order; on our connections NOCASE
// therefore compares the same way, so those files read as they always did
// (and stay as they are).
bool ignoreCaseOfEveryLetter(QSqlDatabase &connection);

// The types of the columns of every table; nullopt, with `error`, when they
// cannot be read.
std::optional<ColumnTypes> sqliteColumnTypes(QSqlDatabase &connection, QString &error);

// The rest of the rows of `query`, a SELECT on an SQLite file whose current
// row has been read, straight from SQLite's statement: each row, with the
// columns at `positions`, is handed to `each` as the driver would hand it
// over, without a row of values made for it first. The query stands after its
// last row afterwards. False, with nothing read, when `query` is no SQLite
// statement; EngineError when SQLite fails on the way.
bool readRestOfSqliteRows(QSqlQuery &query, const QList<int> &positions,
                          const std::function<void(const TRow &row)> &each);

// Reported when another connection held the lock for longer than sqliteBusyWait.
bool isSqliteBusy(const QSqlError &error);
