/*
 * Opens and limits connections to a PostgreSQL server, makes, copies and drops whole databases
 * there, and supplies what lets the program's SQLite schema run on it. Work on whole databases
 * goes through onMaintenanceDatabase, which opens a short-lived connection of its own with
 * openPostgresDatabase; that in turn sets the session's limits before a caller may use the
 * connection. Writers take turns by a lock that lasts for their transaction, and a sequence in the
 * database counts key changes for all its sessions. The setup statements come before the
 * translated schema, the teardown statements after its tables are gone.
 */
#include "platform/PostgresConnection.h"

#include "platform/ConnectionNames.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <libpq-fe.h>

namespace {

// The key of the writers' lock (advisory locks belong to one database).
constexpr qint64 writersLockKey = 0x5A414D; // "ZAM"

// A sequence serves as the counter because nextval is not undone by a rollback and does not make
// sessions wait for each other's transactions.
const QString keyChangesSequence = QStringLiteral("zam_key_changes");

// Prefers the server's own words to Qt's combined text, and folds a message of several lines into
// one.
QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text() : text.simplified();
}

// Making, copying and dropping a whole database takes longer than any statement of the program.
constexpr std::chrono::seconds maintenanceStatementLimit{600};

// Probes of an idle connection, on both sides: the first after 5 seconds
// without traffic, then every 2 seconds; 3 unanswered end the connection.
const QString keepAlives[] = {QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3")};

// A bare number, which the server and libpq read as milliseconds for the settings it is used in.
// Seconds convert on the way in: 600 s becomes "600000".
QString milliseconds(std::chrono::milliseconds duration)
{
    return QString::number(duration.count());
}

// What the server's client library is told beside the address: give up a
// server that does not answer the connection, and keep probing an idle
// connection, so that a server host that vanished is noticed.
QString clientOptions(const DatabaseLocation &location)
{
    // Qt wants the options separated by semicolons. The units differ: connect_timeout and the
    // keepalive times are in seconds, tcp_user_timeout in milliseconds.
    QString options = QStringLiteral("connect_timeout=%1;tcp_user_timeout=%2;keepalives=1;keepalives_idle=%3;"
                                     "keepalives_interval=%4;keepalives_count=%5")
                          .arg(postgresConnectTimeoutSeconds)
                          .arg(milliseconds(postgresLockWait + postgresUnansweredGrace), keepAlives[0], keepAlives[1],
                               keepAlives[2]);
    if (!location.sslMode.isEmpty())
        options += QStringLiteral(";sslmode=") + location.sslMode; // one of libpq's own words
    return options;
}

// The limits of the session; the server notices a client that went away
// while the session waits (from version 14 on) and probes an idle client.
bool limitSession(QSqlDatabase &connection, const DatabaseLocation &location, std::chrono::seconds statementLimit,
                  QString &error)
{
    QSqlQuery session(connection);
    // The statement limit is not in force yet while it is being set, so this call gets the short
    // limit of a connection attempt.
    const std::chrono::seconds answerWithin{postgresConnectTimeoutSeconds};
    return callWithinLimit(connection, location, answerWithin, error, [&] {
        // The last argument `false` makes each setting last for the session, not just for this
        // transaction. The CASE skips the last setting on servers before version 14, which would
        // refuse its unknown name and fail the whole statement.
        if (session.exec(QStringLiteral(
                "SELECT set_config('statement_timeout', '%1', false), set_config('lock_timeout', '%2', false), "
                "set_config('idle_in_transaction_session_timeout', '%3', false), "
                "set_config('tcp_keepalives_idle', '%4', false), set_config('tcp_keepalives_interval', '%5', false), "
                "set_config('tcp_keepalives_count', '%6', false), "
                "CASE WHEN current_setting('server_version_num')::integer >= 140000 "
                "THEN set_config('client_connection_check_interval', '2000', false) END")
                             .arg(milliseconds(statementLimit), milliseconds(postgresLockWait),
                                  milliseconds(postgresIdleTransactionLimit), keepAlives[0], keepAlives[1],
                                  keepAlives[2])))
            return true;
        error = errorText(session.lastError());
        return false;
    });
}

// Runs `work` on a connection to the server's maintenance database; false,
// with `error`, when it cannot be opened or the work fails.
template <typename Work>
bool onMaintenanceDatabase(const DatabaseLocation &location, QString &error, Work work)
{
    // A name of its own keeps this connection apart from the program's others, which may be open
    // at the same time.
    const QString name = newConnectionName(QStringLiteral("zam-maintenance"));
    bool ok = false;
    {
        // A database cannot be dropped over a connection to itself, nor be created over one while
        // it is missing, so only the database name is exchanged; server, user and password stay.
        DatabaseLocation maintenance = location;
        maintenance.database = QStringLiteral("postgres");
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (openPostgresDatabase(connection, maintenance, error, maintenanceStatementLimit)) {
            QSqlQuery query(connection);
            // The grace on top lets the server's own statement limit strike first, which brings a
            // proper error and leaves the connection usable.
            ok = callWithinLimit(connection, maintenance, maintenanceStatementLimit + postgresUnansweredGrace, error,
                                 [&] {
                                     if (work(query))
                                         return true;
                                     // Read from the query's last error, so `work` must stop at
                                     // the first statement that fails.
                                     error = errorText(query.lastError());
                                     return false;
                                 });
        }
        connection.close();
    }
    // Comes after the inner block because Qt wants no QSqlDatabase or QSqlQuery of the connection
    // left when it is removed.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The name of a database cannot be a bound value in CREATE or DROP DATABASE, so it is quoted: a"b
// becomes "a""b". The quotes also keep capitals, which the server would otherwise turn into small
// letters.
QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// True does not promise that the database exists: when the maintenance database cannot be asked,
// the result is true with `created` false, and it is left to the opening of the database itself to
// succeed or give the reason. `created` is true only when this call made the database.
bool ensurePostgresDatabase(const DatabaseLocation &location, bool &created, QString &error)
{
    created = false;
    bool exists = true;
    // Takes the reason the question could not be asked, which is not passed on; `error` is set
    // only by a failed creation.
    QString unasked;
    const bool asked = onMaintenanceDatabase(location, unasked, [&](QSqlQuery &query) {
        query.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        query.addBindValue(location.database);
        if (!query.exec())
            return false;
        // No row is an answer too, hence the separate `exists`: the work succeeds whether or not
        // the database is there.
        exists = query.next();
        return true;
    });
    if (!asked || exists)
        return true;
    // template0 is the template that allows an encoding other than that of the server's standard
    // template.
    created = onMaintenanceDatabase(location, error, [&](QSqlQuery &query) {
        return query.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                              .arg(quotedName(location.database)));
    });
    return created;
}

// Replaces an earlier `target`. The server copies a template only while no other session is
// connected to it, so connections to the source must be closed first. The old copy is dropped
// before the new one is made; when the copying fails, neither is there.
bool copyPostgresDatabase(const DatabaseLocation &source, const QString &target, QString &error)
{
    // Three separate calls, since DROP DATABASE and CREATE DATABASE may not run inside a
    // transaction, and several statements sent as one text would form one.
    return onMaintenanceDatabase(source, error, [&](QSqlQuery &query) {
        // no notice on the terminal when there is no earlier copy to replace
        return query.exec(QStringLiteral("SET client_min_messages TO WARNING"))
            && query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(target)))
            && query.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quotedName(target), quotedName(source.database)));
    });
}

bool dropPostgresDatabase(const DatabaseLocation &location, QString &error)
{
    // A database that is already missing counts as dropped; one that other sessions still use
    // makes the server refuse.
    return onMaintenanceDatabase(location, error, [&](QSqlQuery &query) {
        return query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(location.database)));
    });
}

bool openPostgresDatabase(QSqlDatabase &connection, const DatabaseLocation &location, QString &error,
                          std::chrono::seconds statementLimit)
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
    // Like the address, the options count only when set before open().
    connection.setConnectOptions(clientOptions(location));
    if (!connection.open()) {
        error = errorText(connection.lastError());
        return false;
    }
    if (limitSession(connection, location, statementLimit, error))
        return true;
    // Without its limits the session could wait without end, so it is not handed out open.
    connection.close();
    return false;
}

// Gives -1 when there is no driver, when the handle is of another database's type, or when libpq
// has no socket.
int postgresSocket(const QSqlDatabase &connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    // The driver names the type by the structure behind libpq's PGconn.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return -1;
    // The variant holds a PGconn pointer, so constData() points to that pointer. Nothing checks
    // this cast but the comparison of type names above.
    return PQsocket(*static_cast<PGconn *const *>(handle.constData()));
}

bool isPostgresLockTimeout(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("55P03"); // lock_not_available
}

// The server uses the same code when a statement is cancelled on request, so it does not prove by
// itself that the time ran out.
bool isPostgresStatementTimeout(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("57014"); // query_canceled
}

QString postgresUnansweredText(const DatabaseLocation &location, std::chrono::seconds waited)
{
    return QStringLiteral("The server of the database %1 has not answered for %2 seconds; the connection to it was "
                          "given up.")
        .arg(location.describe())
        .arg(waited.count());
}

// Keyed by the column's name alone, without its table, so columns of the same name in several
// tables share one key.
std::optional<ColumnTypes> postgresColumnTypes(QSqlDatabase &connection, QString &error)
{
    QSqlQuery columns(connection);
    columns.setForwardOnly(true);
    // The domain comes first because a zam_boolean column has the data_type "smallint", which
    // would hide that it is a boolean.
    if (!columns.exec(QStringLiteral("SELECT column_name, COALESCE(domain_name, data_type) FROM information_schema.columns "
                                     "WHERE table_schema = current_schema()"))) {
        error = errorText(columns.lastError());
        return std::nullopt;
    }
    ColumnTypes types;
    // The server stores unquoted names in small letters; capitals give keys that do not depend on
    // how a name was written.
    while (columns.next())
        types.insert(columns.value(0).toString().toUpper(), columnTypeOf(columns.value(1).toString()));
    return types;
}

bool limitPostgresLockWait(QSqlDatabase &connection, std::chrono::milliseconds lockWait, QSqlError &error)
{
    // For this transaction only, and never 0, which would wait for ever.
    QSqlQuery limit(connection);
    // The `true` ends the setting with the transaction, so this must run inside one. A wait of 0
    // ms becomes 1, 1 ms stays, and anything above postgresLockWait is cut to it.
    if (limit.exec(QStringLiteral("SELECT set_config('lock_timeout', '%1', true)")
                       .arg(milliseconds(std::clamp<std::chrono::milliseconds>(lockWait, std::chrono::milliseconds(1),
                                                                               postgresLockWait)))))
        return true;
    error = limit.lastError();
    return false;
}

// Needs an open transaction: the lock is freed by its commit or rollback, and there is no call to
// release it earlier. It holds up only sessions that ask for the same key; those that merely read
// are not stopped by it.
bool lockForWriting(QSqlDatabase &connection, std::chrono::seconds statementLimit, std::chrono::milliseconds lockWait,
                    QSqlError &error)
{
    // The session's wait stands unless this one is shorter.
    if (lockWait < postgresLockWait && !limitPostgresLockWait(connection, lockWait, error))
        return false;
    QSqlQuery lock(connection);
    // The new statement limit also ends with the transaction, after which the session's own
    // applies again.
    if (lock.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1), set_config('statement_timeout', '%2', true)")
                      .arg(writersLockKey)
                      .arg(milliseconds(statementLimit))))
        return true;
    error = lock.lastError();
    return false;
}

// to_regclass answers NULL for a missing sequence where naming it directly would be an error,
// which would also spoil a transaction in progress. A failed query counts as no.
bool countsPostgresKeyChanges(QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(keyChangesSequence)) && query.next()
        && query.value(0).toBool();
}

// Gives -1 when the counter cannot be read. Reading does not advance it.
qint64 postgresKeyChanges(QSqlDatabase &connection)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT last_value, is_called FROM %1").arg(keyChangesSequence)) || !query.next())
        return -1;
    // A new sequence already shows last_value 1 with is_called false, which means 0 changes; after
    // the first nextval it shows 1 with true, which means 1.
    return query.value(1).toBool() ? query.value(0).toLongLong() : 0;
}

// The count stays raised even if the transaction is rolled back, so a higher count means that keys
// may have changed, not that they did.
void notePostgresKeyChange(QSqlDatabase &connection)
{
    QSqlQuery(connection).exec(QStringLiteral("SELECT nextval('%1')").arg(keyChangesSequence));
}

// To be run before the tables are created, whose columns use the collation and the domain. At
// level 2 the collation ignores case but not accents, and only a non-deterministic one makes "Abc"
// equal to "abc".
QStringList postgresSetupStatements()
{
    return {
        QStringLiteral("CREATE COLLATION zam_nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false)"),
        QStringLiteral("CREATE DOMAIN zam_boolean AS smallint CHECK (VALUE IN (0, 1))"),
        QStringLiteral("CREATE SEQUENCE ") + keyChangesSequence,
    };
}

// To be run after the tables are dropped: without CASCADE the server refuses to drop a domain or
// collation that a column still uses. IF EXISTS lets it clear a setup that ended halfway.
QStringList postgresTeardownStatements()
{
    return {
        QStringLiteral("DROP SEQUENCE IF EXISTS ") + keyChangesSequence,
        QStringLiteral("DROP DOMAIN IF EXISTS zam_boolean"),
        QStringLiteral("DROP COLLATION IF EXISTS zam_nocase"),
    };
}

// Turns "Id INTEGER, Paid BOOLEAN" into "Id bigint, Paid zam_boolean".
QString postgresSchema(const QString &sqliteSchema)
{
    // The patterns match whole words in capitals only, wherever they stand in the text, so the
    // schema must write its types that way and use these words for nothing else. No replacement
    // contains a word that a later pattern looks for.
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
