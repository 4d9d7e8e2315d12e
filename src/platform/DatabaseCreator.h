#pragma once

#include "platform/DatabaseLocation.h"
#include "platform/SqlTranslator.h"

#include <QString>
#include <QStringList>
#include <functional>

// Creates a new database of the given kind with its tables and the rows that
// come with every database (paper sizes, roles, the catch-all row 1 of each
// referenced table, the database information). False, with `error` set, on
// failure; nothing half-made stays behind.
//
// An SQLite file must not exist yet, nor the journal of an earlier file of
// that name lie beside it (see whyNameIsTaken); it is built under a temporary
// name beside its own and takes its name only when it is whole, so that it is
// either missing or whole, whatever becomes of the process meanwhile (see
// PartialFile). A PostgreSQL database is created on its server when it is
// missing (the user needs the right to create databases then); one that
// exists must hold no tables yet.
bool createDatabase(const DatabaseLocation &location, DatabaseKind kind, QString *error = nullptr);
bool createDatabase(const QString &fileName, DatabaseKind kind, QString *error = nullptr);

// Completes a new database made at `location` (for a file, the temporary one)
// and closes it again; the reason it cannot, empty when it did.
using DatabaseFiller = std::function<QString(const DatabaseLocation &location)>;
// Creates the database as createDatabase does and has `complete` fill it
// before it counts as made: a file takes its name only then, and what was
// made is removed when `complete` fails.
bool createFilledDatabase(const DatabaseLocation &location, DatabaseKind kind, const DatabaseFiller &complete,
                          QString *error = nullptr);

// The names of the tables a database of the program holds.
QStringList schemaTables();

// Removes what createDatabase made: the file, or the tables and the other
// objects of the schema (a server database itself stays, empty).
bool removeDatabase(const DatabaseLocation &location, QString *error = nullptr);
