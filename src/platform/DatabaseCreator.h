#pragma once

#include "platform/DatabaseLocation.h"
#include "platform/SqlTranslator.h"

#include <QString>

// Creates a new database of the given kind with its tables and the rows that
// come with every database (paper sizes, roles, the catch-all row 1 of each
// referenced table, the database information). False, with `error` set, on
// failure; nothing half-made stays behind.
//
// An SQLite file must not exist yet. A PostgreSQL database is created on its
// server when it is missing (the user needs the right to create databases
// then); one that exists must hold no tables yet.
bool createDatabase(const DatabaseLocation &location, DatabaseKind kind, QString *error = nullptr);
bool createDatabase(const QString &fileName, DatabaseKind kind, QString *error = nullptr);

// Removes what createDatabase made: the file, or the tables and the other
// objects of the schema (a server database itself stays, empty).
bool removeDatabase(const DatabaseLocation &location, QString *error = nullptr);
