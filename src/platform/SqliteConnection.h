#pragma once

#include "platform/SqlTranslator.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// SQLite files through Qt's driver, as the database layer keeps them.

// Opens the database file `fileName` on `connection` (a new QSQLITE
// connection): for reading and writing when this user may change both the
// file and its folder (where the rollback journal goes), for reading only
// otherwise, so that a file we may not write can still be viewed. The file
// keeps its own journal mode; a writer waits up to five seconds for another
// one. Texts compare and order without regard to case for every letter. False,
// with `error`, when the file cannot be opened.
bool openSqliteFile(QSqlDatabase &connection, const QString &fileName, bool &readOnly, QString &error);

// Makes texts of the open SQLite `connection` compare and order without
// regard to case for every letter, not only A to Z as SQLite's own NOCASE
// does. The columns of our schema are declared NOCASE and the connection's
// NOCASE is replaced, so the file stays as it is and readable by any SQLite
// program; ASCII texts order exactly as SQLite's NOCASE orders them.
bool ignoreCaseOfEveryLetter(QSqlDatabase &connection);

// The types of the columns of every table; nullopt, with `error`, when they
// cannot be read.
std::optional<ColumnTypes> sqliteColumnTypes(QSqlDatabase &connection, QString &error);
