#pragma once

#include "data/UnitVariables.h"
#include "platform/Database.h"
#include "platform/Query.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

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

// A new database of one kind in a temporary working folder, opened, with the
// program's database kind set to match while it lives.
class TestDatabase
{
public:
    explicit TestDatabase(DatabaseKind kind = DatabaseKind::Access);

    TDatabase &database() { return m_database; }
    TQuery &query() { return *m_query; }
    QString fileName() const { return m_folder.filePath(QStringLiteral("zam.db")); }
    const TemporaryWorkingFolder &folder() const { return m_folder; }

    // Runs a statement directly on the engine, bypassing the program's forms
    // (for setting up rows and looking at what was stored).
    void exec(const QString &sql);
    QVariant scalar(const QString &sql);

private:
    TemporaryWorkingFolder m_folder;
    TDatabase m_database;
    DatabaseKindScope m_kind;
    std::unique_ptr<TQuery> m_query;
};

// QtTest data rows "access" and "mssqlserver" of a column "kind" already added.
void addDatabaseKindRows();
// The QtTest data column "kind" with its two rows, for tests that run on both
// database kinds and take no other data.
void addDatabaseKindColumn();

// Writes `content` to the file; false when it cannot be written whole.
bool writeFile(const QString &path, const QByteArray &content);
