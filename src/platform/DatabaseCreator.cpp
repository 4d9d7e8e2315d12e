/*
 * Builds a new database from the SQL scripts in the program's resources, and removes one again.
 * Both ways of creating end in the same transaction, which runs the schema, then the starting
 * rows, then the row that describes the database. A file is built under a partial name and takes
 * its real one last; on a server the tables go straight into the target, so a later failure has to
 * be undone there. An optional filler runs after that transaction, once the creating connection is
 * closed, and reports failure by returning a text that is not empty.
 */
#include "platform/DatabaseCreator.h"

#include "base/DateTime.h"
#include "platform/ConnectionNames.h"
#include "platform/Database.h"
#include "platform/PartialFile.h"
#include "platform/PostgresConnection.h"
#include "platform/SqliteConnection.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE declares a function of its own and
// must not be used inside a namespace.
static void initDatabaseResources()
{
    Q_INIT_RESOURCE(zam);
}

namespace {

// Gives an empty string when the resource cannot be opened; fill() notices this as a script
// without statements.
QString readResource(const QString &path)
{
    initDatabaseResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The statements of a script: comment lines dropped, split at ";" outside quotes.
QStringList splitScript(const QString &script)
{
    QStringList lines = script.split(QLatin1Char('\n'));
    // Comment lines go before the scan, since an apostrophe in one would flip the quote state and
    // a ";" would cut a statement there.
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QLatin1String("--")); });
    const QString text = lines.join(QLatin1Char('\n'));

    QStringList statements;
    QString current;
    bool inQuote = false;
    for (const QChar c : text) {
        // A doubled quote flips the state twice, so 'it''s; here' stays one literal and its ";"
        // does not split.
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (c == QLatin1Char(';') && !inQuote) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last statement counts even without a closing ";".
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

// Needs an open connection. Everything runs in one transaction, CREATE TABLE included, which both
// engines can roll back, so a failing statement leaves no half-built schema.
bool fill(QSqlDatabase &db, DatabaseEngine engine, DatabaseKind kind, QString *error)
{
    QSqlQuery query(db);
    // The message is put together before the rollback, while the query still holds the error of
    // the failing statement.
    auto failed = [&](const QString &what) {
        if (error)
            *error = what + QStringLiteral(": ") + query.lastError().text();
        db.rollback();
        return false;
    };
    if (!db.transaction())
        return failed(QStringLiteral("Cannot start the transaction"));
    QString schema = readResource(QStringLiteral(":/db/schema.sql"));
    QStringList statements;
    if (engine == DatabaseEngine::PostgreSQL) {
        // These statements run ahead of the tables and do not pass through splitScript().
        statements = postgresSetupStatements();
        schema = postgresSchema(schema);
    }
    // The rows' and the database's creation time, written as a value that both engines read.
    const QString now = toIsoText(nowDateTime());
    // Only this exact spelling of the call is replaced; another spacing in the script would reach
    // the engine unchanged.
    const QString rows = readResource(QStringLiteral(":/db/rows.sql"))
                             .replace(QStringLiteral("datetime('now', 'localtime')"),
                                      QLatin1Char('\'') + now + QLatin1Char('\''));
    for (const QString &script : {schema, rows}) {
        const QStringList part = splitScript(script);
        if (part.isEmpty())
            return failed(QStringLiteral("A script of the database is missing"));
        statements += part;
    }
    for (const QString &statement : std::as_const(statements))
        if (!query.exec(statement))
            return failed(statement.left(60));
    query.prepare(QStringLiteral("INSERT INTO I (I1, I2, I3, I4) VALUES (1, 'Zamolin Analyser', ?, ?)"));
    query.addBindValue(now);
    query.addBindValue(databaseKindName(kind));
    if (!query.exec())
        return failed(QStringLiteral("Cannot write the database information"));
    if (!db.commit())
        return failed(QStringLiteral("Cannot commit"));
    return true;
}

// Writes `reason` to `error` when there is one; false.
bool failWith(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool createFile(const QString &fileName, DatabaseKind kind, const DatabaseFiller &complete, QString *error)
{
    // Checked before anything is built, and again when the file takes its name.
    const QString taken = whyNameIsTaken(fileName);
    if (!taken.isEmpty())
        return failWith(error, taken);
    PartialFile partial(fileName);
    if (!partial.isValid())
        return failWith(error, partial.errorString());
    const QString connectionName = newConnectionName(QStringLiteral("zam-create"));
    QString reason;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(partial.path());
        if (!db.open() || !ignoreCaseOfEveryLetter(db))
            reason = db.lastError().text();
        else
            ok = fill(db, DatabaseEngine::SQLite, kind, &reason);
        // Closed before the filler and publish(), so that this connection no longer holds the file
        // when they work on it.
        db.close();
    }
    // Comes after the block, because Qt wants every QSqlDatabase and QSqlQuery of a connection
    // gone before its name is removed.
    QSqlDatabase::removeDatabase(connectionName);
    // The filler gets the partial file's path, so when it fails nothing has appeared under the
    // final name.
    if (ok && complete)
        reason = complete(DatabaseLocation::sqliteFile(partial.path()));
    if (ok && reason.isEmpty() && !partial.publish())
        reason = partial.errorString();
    return reason.isEmpty() || failWith(error, reason);
}

bool createOnServer(const DatabaseLocation &location, DatabaseKind kind, const DatabaseFiller &complete,
                    QString *error)
{
    QString reason;
    bool created = false;
    // `created` tells whether this call made the database itself; only then may a failure drop it.
    if (!ensurePostgresDatabase(location, created, reason))
        return failWith(error, reason);
    const QString connectionName = newConnectionName(QStringLiteral("zam-create"));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        if (openPostgresDatabase(db, location, reason, windowsStatementLimit)) {
            ok = callWithinLimit(db, location, windowsStatementLimit + postgresUnansweredGrace, reason, [&] {
                const std::optional<ColumnTypes> tables = postgresColumnTypes(db, reason);
                if (tables && !tables->isEmpty())
                    reason = QStringLiteral("%1 holds tables already.").arg(location.describe());
                // The order of the checks protects existing data: fill() runs only when the tables
                // could be listed and there were none.
                return tables && tables->isEmpty() && fill(db, DatabaseEngine::PostgreSQL, kind, &reason);
            });
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (ok && complete) {
        reason = complete(location);
        // The tables are committed by now, so no rollback can take them back. In a database that
        // existed before, this is the only clean-up.
        if (!reason.isEmpty())
            removeDatabase(location);
    }
    if (ok && reason.isEmpty())
        return true;
    // A failed drop is not reported, so that the caller sees the reason the creation failed.
    QString ignored;
    if (created)
        dropPostgresDatabase(location, ignored);
    return failWith(error, reason);
}

} // namespace

bool createDatabase(const DatabaseLocation &location, DatabaseKind kind, QString *error)
{
    return createFilledDatabase(location, kind, {}, error);
}

bool createFilledDatabase(const DatabaseLocation &location, DatabaseKind kind, const DatabaseFiller &complete,
                          QString *error)
{
    return location.engine == DatabaseEngine::SQLite ? createFile(location.file, kind, complete, error)
                                                     : createOnServer(location, kind, complete, error);
}

// For a file, deletes it; on a server, drops the program's tables and what the teardown statements
// cover, while the database itself stays.
bool removeDatabase(const DatabaseLocation &location, QString *error)
{
    if (location.engine == DatabaseEngine::SQLite) {
        QFile file(location.file);
        if (file.remove())
            return true;
        if (error)
            *error = file.errorString();
        return false;
    }
    const QStringList tables = schemaTables();
    const QString connectionName = newConnectionName(QStringLiteral("zam-create"));
    QString reason;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        if (openPostgresDatabase(db, location, reason, windowsStatementLimit)) {
            QSqlQuery query(db);
            ok = callWithinLimit(db, location, windowsStatementLimit + postgresUnansweredGrace, reason, [&] {
                // One DROP for all tables lets PostgreSQL remove tables that refer to each other,
                // whatever their order; IF EXISTS passes over those already gone.
                bool dropped = query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tables.join(u',')));
                for (const QString &statement : postgresTeardownStatements())
                    dropped = dropped && query.exec(statement);
                if (!dropped)
                    reason = query.lastError().text();
                return dropped;
            });
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!ok && error)
        *error = reason;
    return ok;
}

// Takes the names from the schema script itself, in its order, so a table added there is also
// dropped by removeDatabase(). The script must write "CREATE TABLE name" in capitals with single
// spaces; "CREATE TABLE IF NOT EXISTS name" would yield "IF".
QStringList schemaTables()
{
    QStringList tables;
    static const QRegularExpression createTable(QStringLiteral("CREATE TABLE (\\w+)"));
    for (const QRegularExpressionMatch &match : createTable.globalMatch(readResource(QStringLiteral(":/db/schema.sql"))))
        tables << match.captured(1);
    return tables;
}

bool createDatabase(const QString &fileName, DatabaseKind kind, QString *error)
{
    return createDatabase(DatabaseLocation::sqliteFile(fileName), kind, error);
}
