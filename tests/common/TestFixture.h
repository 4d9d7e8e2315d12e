#pragma once

#include "data/UnitVariables.h"
#include "platform/Database.h"
#include "platform/Query.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <optional>

// Makes a temporary folder the working folder for the fixture's lifetime.
class TemporaryWorkingFolder
{
public:
    TemporaryWorkingFolder();
    ~TemporaryWorkingFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The engines as a column of a test's global data: with
//
//     void initTestCase_data() { addEngineColumn(); }
//     void init() { skipUnavailableEngine(); }
//
// every case of the test runs on each engine, and the test databases take the
// engine of the row. The PostgreSQL rows run on the server that
// scripts/with-postgres.sh starts (it names it in the variables ZAM_TEST_PG_*),
// and are skipped, saying so, where there is none.
void addEngineColumn();
// The engine of the current row; SQLite for a test without the column.
DatabaseEngine currentEngine();
void skipUnavailableEngine();
// A test on `engine` finds no server to run on. It then skips itself with
//
//     if (serverMissing(engine))
//         QSKIP(noTestServer);
//
// (QSKIP ends the test function, so it must stand in the test itself).
bool serverMissing(DatabaseEngine engine);
extern const char noTestServer[];
// The test server, without a database; nullopt when there is none.
std::optional<DatabaseLocation> testServer();

// A new database of one kind, in a temporary working folder (an SQLite file
// there, or a database of its own on the test server that the alias file of
// the folder names), opened, with the program's database kind set to match
// while it lives.
class TestDatabase
{
public:
    explicit TestDatabase(DatabaseKind kind = DatabaseKind::Access, DatabaseEngine engine = currentEngine());
    ~TestDatabase();

    TDatabase &database() { return m_database; }
    TQuery &query() { return *m_query; }
    // Where the database lives, with the password, for opening it again.
    const DatabaseLocation &location() const { return m_location; }
    const TemporaryWorkingFolder &folder() const { return m_folder; }

    // Runs a statement directly on the engine, bypassing the program's forms
    // (for setting up rows and looking at what was stored); a server's
    // timestamp reads as the text an SQLite file stores.
    void exec(const QString &sql);
    QVariant scalar(const QString &sql);

private:
    TemporaryWorkingFolder m_folder;
    DatabaseLocation m_location;
    TDatabase m_database;
    DatabaseKindScope m_kind;
    std::unique_ptr<TQuery> m_query;
};

// A change of a window on `database`: one new user group with the id `id`,
// in a transaction of its own. insertGroup is its insert alone, for a change
// that a test makes itself.
void addGroup(TDatabase &database, int id);
void insertGroup(TDatabase &database, int id);

// QtTest data rows "access" and "mssqlserver" of a column "kind" already added.
void addDatabaseKindRows();
// The QtTest data column "kind" with its two rows, for tests that run on both
// database kinds and take no other data.
void addDatabaseKindColumn();

// Writes `content` to the file; false when it cannot be written whole.
bool writeFile(const QString &path, const QByteArray &content);
