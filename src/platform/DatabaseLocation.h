#pragma once

#include <QString>
#include <optional>

// The engines a database can live on: an SQLite file on this machine, or a
// database on a PostgreSQL server that several programs use at once.
enum class DatabaseEngine { SQLite, PostgreSQL };

// Where a database lives. The password is never part of an alias: the
// program hands over the protected database password when it opens one.
struct DatabaseLocation
{
    DatabaseEngine engine = DatabaseEngine::SQLite;
    QString file; // SQLite

    // PostgreSQL; empty texts leave the choice to the server's client library.
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString sslMode; // "disable" ... "verify-full", passed through
    QString password;

    static DatabaseLocation sqliteFile(const QString &file);
    // The database as messages name it: the file, or "database D on H:P".
    QString describe() const;
};

inline const QString aliasFileName = QStringLiteral("zam-aliases.ini");
inline const QString defaultAlias = QStringLiteral("ZAM DEMO");

// The database an alias stands for. The alias "ZAM DEMO" is the file zam.db in
// the working folder unless the alias file (zam-aliases.ini in the working
// folder, read by the rules of zam.ini) says otherwise; a section of it names
// an SQLite file (a relative name counts from the alias file's folder):
//
//     [ZAM DEMO]
//     File=/srv/zam/company.db
//
// or a PostgreSQL database:
//
//     [ZAM DEMO]
//     Engine=PostgreSQL
//     Host=db.example.org
//     Port=5432
//     Database=zam
//     User=zam
//     SSLMode=require
//
// nullopt, with `error` set, for an alias that is unknown or wrongly described,
// and when the alias file exists but cannot be read.
std::optional<DatabaseLocation> resolveAlias(const QString &alias, QString *error = nullptr);
