#pragma once

#include "platform/SqlTranslator.h"

#include <QString>

// Creates a new database file of the given kind with its tables and the rows
// that come with every database (paper sizes, roles, the catch-all row 1 of
// each referenced table, the database information). Refuses to overwrite an
// existing file. False, with `error` set, on failure; a half-created file is
// removed.
bool createDatabase(const QString &fileName, DatabaseKind kind, QString *error = nullptr);
