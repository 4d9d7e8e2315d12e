#include "platform/PostgresConnection.h"

#include "platform/ConnectionNames.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The key of the writers' lock (advisory locks belong to one database).
constexpr qint64 writersLockKey = 0x5A414D; // "ZAM"

const QString keyChangesSequence = QStringLiteral("zam_key_changes");

QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text() : text.simplified();
}

// Runs `work` on a connection to the server's maintenance database; false,
// with `error`, when it cannot be opened or the work fails.
template <typename Work>
bool onMaintenanceDatabase(const DatabaseLocation &location, QString &error, Work work)
{
    const QString name = newConnectionName(QStringLiteral("zam-maintenance"));
    bool ok = false;
    {
        DatabaseLocation maintenance = location;
        maintenance.database = QStringLiteral("postgres");
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (openPostgresDatabase(connection, maintenance, error)) {
            QSqlQuery query(connection);
            ok = work(query);
            if (!ok)
                error = errorText(query.lastError());
        }
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

bool ensurePostgresDatabase(const DatabaseLocation &location, bool &created, QString &error)
{
    created = false;
    bool exists = true;
    QString unasked;
    const bool asked = onMaintenanceDatabase(location, unasked, [&](QSqlQuery &query) {
        query.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        query.addBindValue(location.database);
        if (!query.exec())
            return false;
        exists = query.next();
        return true;
    });
    if (!asked || exists)
        return true;
    created = onMaintenanceDatabase(location, error, [&](QSqlQuery &query) {
        return query.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                              .arg(quotedName(location.database)));
    });
    return created;
}

bool copyPostgresDatabase(const DatabaseLocation &source, const QString &target, QString &error)
{
    return onMaintenanceDatabase(source, error, [&](QSqlQuery &query) {
        // no notice on the terminal when there is no earlier copy to replace
        return query.exec(QStringLiteral("SET client_min_messages TO WARNING"))
            && query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(target)))
            && query.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quotedName(target), quotedName(source.database)));
    });
}

bool dropPostgresDatabase(const DatabaseLocation &location, QString &error)
{
    return onMaintenanceDatabase(location, error, [&](QSqlQuery &query) {
        return query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(location.database)));
    });
}

bool openPostgresDatabase(QSqlDatabase &connection, const DatabaseLocation &location, QString &error)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        error = QStringLiteral("Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql).");
        return false;
    }
    connection.setHostName(location.host);
    connection.setPort(location.port);
    connection.setDatabaseName(location.database);
    connection.setUserName(location.user);
    connection.setPassword(location.password);
    QString options = QStringLiteral("connect_timeout=%1").arg(postgresConnectTimeoutSeconds);
    if (!location.sslMode.isEmpty())
        options += QStringLiteral(";sslmode=") + location.sslMode; // one of libpq's own words
    connection.setConnectOptions(options);
    if (!connection.open()) {
        error = errorText(connection.lastError());
        return false;
    }
    return true;
}

std::optional<ColumnTypes> postgresColumnTypes(QSqlDatabase &connection, QString &error)
{
    QSqlQuery columns(connection);
    columns.setForwardOnly(true);
    if (!columns.exec(QStringLiteral("SELECT column_name, COALESCE(domain_name, data_type) FROM information_schema.columns "
                                     "WHERE table_schema = current_schema()"))) {
        error = errorText(columns.lastError());
        return std::nullopt;
    }
    ColumnTypes types;
    while (columns.next())
        types.insert(columns.value(0).toString().toUpper(), columnTypeOf(columns.value(1).toString()));
    return types;
}

bool lockForWriting(QSqlDatabase &connection, QString &error)
{
    QSqlQuery lock(connection);
    if (lock.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(writersLockKey)))
        return true;
    error = errorText(lock.lastError());
    return false;
}

bool countsPostgresKeyChanges(QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(keyChangesSequence)) && query.next()
        && query.value(0).toBool();
}

qint64 postgresKeyChanges(QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT last_value, is_called FROM %1").arg(keyChangesSequence)) || !query.next())
        return -1;
    return query.value(1).toBool() ? query.value(0).toLongLong() : 0;
}

void notePostgresKeyChange(QSqlDatabase &connection)
{
    QSqlQuery(connection).exec(QStringLiteral("SELECT nextval('%1')").arg(keyChangesSequence));
}

QStringList postgresSetupStatements()
{
    return {
        QStringLiteral("CREATE COLLATION zam_nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false)"),
        QStringLiteral("CREATE DOMAIN zam_boolean AS smallint CHECK (VALUE IN (0, 1))"),
        QStringLiteral("CREATE SEQUENCE ") + keyChangesSequence,
    };
}

QStringList postgresTeardownStatements()
{
    return {
        QStringLiteral("DROP SEQUENCE IF EXISTS ") + keyChangesSequence,
        QStringLiteral("DROP DOMAIN IF EXISTS zam_boolean"),
        QStringLiteral("DROP COLLATION IF EXISTS zam_nocase"),
    };
}

QString postgresSchema(const QString &sqliteSchema)
{
    static const std::pair<QRegularExpression, QString> types[] = {
        {QRegularExpression(QStringLiteral("\\bINTEGER\\b")), QStringLiteral("bigint")},
        {QRegularExpression(QStringLiteral("\\bREAL\\b")), QStringLiteral("double precision")},
        {QRegularExpression(QStringLiteral("\\bDATETIME\\b")), QStringLiteral("timestamp")},
        {QRegularExpression(QStringLiteral("\\bBOOLEAN\\b")), QStringLiteral("zam_boolean")},
        {QRegularExpression(QStringLiteral("\\bCOLLATE ZAM_NOCASE\\b")), QStringLiteral("COLLATE zam_nocase")},
    };
    QString schema = sqliteSchema;
    for (const auto &[sqlite, postgres] : types)
        schema.replace(sqlite, postgres);
    return schema;
}
