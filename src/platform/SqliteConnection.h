#pragma once

#include "platform/Query.h"
#include "platform/SqlTranslator.h"
#include "platform/WaitAllowance.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// SQLite files through Qt's driver, as the database layer keeps them.

// Opens the database file `fileName` on `connection` (a new QSQLITE
// connection): for reading and writing when this user may change both the
// file and its folder (where the rollback journal goes), for reading only
// otherwise, so that a file we may not write can still be viewed. The file
// keeps its own journal mode; a statement waits up to `busyWait` for the locks
// of other connections. Texts compare and order without regard to case for
// every letter. False, with `error`, when the file cannot be opened.
bool openSqliteFile(QSqlDatabase &connection, const QString &fileName, std::chrono::milliseconds busyWait,
                    bool &readOnly, QString &error);
// How long each statement of `connection` waits for the locks of others from now on.
void setSqliteBusyWait(QSqlDatabase &connection, std::chrono::milliseconds busyWait);
// From now on the statements of `connection` wait for the locks of others as
// long as `allowance` lasts, all of them together: what one statement waited
// is gone for the next. `allowance` must stay in place until
// setSqliteBusyWait() is called again.
void setSqliteBusyAllowance(QSqlDatabase &connection, WaitAllowance &allowance);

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

// What a failure that SQLite reported just now on `connection` (as `error`,
// or, where Qt's driver reports no error or leaves SQLite's code out, as a
// failed COMMIT, only on the connection) means.
enum class SqliteFailure {
    Busy,      // another connection kept its lock for longer than we waited
    FileGone,  // the file was removed or replaced since it was opened
    DiskFull,  // the disk (or the file's size limit) left no room
    Other,
};
SqliteFailure sqliteFailureOf(const QSqlDatabase &connection, const QSqlError &error = {});
