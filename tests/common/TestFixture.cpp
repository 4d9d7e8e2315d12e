/*
 * Gives each test its own folder and database, on the engine of the current data row. A
 * TestDatabase picks a location, creates the database there, opens it and only then makes its
 * query; its destructor undoes this in reverse. The engine choice rests on a flag that
 * addEngineColumn sets, so that must run before currentEngine is asked. A setup step that fails
 * ends the whole test program through qFatal.
 */
#include "TestFixture.h"

#include "platform/DatabaseCreator.h"
#include "platform/PostgresConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

TemporaryWorkingFolder::TemporaryWorkingFolder() : m_previous(QDir::currentPath())
{
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        qFatal("Cannot create a temporary working folder");
}

TemporaryWorkingFolder::~TemporaryWorkingFolder()
{
    // Leaves the folder before m_dir, destroyed after this body, deletes it.
    QDir::setCurrent(m_previous);
}

namespace {

// Set once the global "engine" column exists; without that column QFETCH_GLOBAL would abort the
// test.
bool enginesAsColumn = false;

// A database name of its own for each test database on the shared server.
QString newServerDatabaseName()
{
    // The process id keeps parallel test programs apart and the counter the databases within one:
    // process 4711 names its second one zam_test_4711_2.
    static int count = 0;
    return QStringLiteral("zam_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

DatabaseLocation newLocation(DatabaseEngine engine, const TemporaryWorkingFolder &folder)
{
    if (engine == DatabaseEngine::SQLite)
        return DatabaseLocation::sqliteFile(folder.filePath(QStringLiteral("zam.db")));
    std::optional<DatabaseLocation> server = testServer();
    if (!server)
        qFatal("No PostgreSQL test server: run the tests through scripts/with-postgres.sh");
    server->database = newServerDatabaseName();
    return *server;
}

// The folder's alias file names the server database, as a user's would.
void writeAlias(const TemporaryWorkingFolder &folder, const DatabaseLocation &server)
{
    // Each arg() call fills the lowest markers left: %1 and %2, then %3, then %4 and %5. The
    // password is left out; TestDatabase passes it when opening.
    const QString alias = QStringLiteral("[%1]\nEngine=PostgreSQL\nHost=%2\nPort=%3\nDatabase=%4\nUser=%5\n")
                              .arg(defaultAlias, server.host)
                              .arg(server.port)
                              .arg(server.database, server.user);
    if (!writeFile(folder.filePath(aliasFileName), alias.toUtf8()))
        qFatal("Cannot write the alias file");
}

} // namespace

void addEngineColumn()
{
    enginesAsColumn = true;
    QTest::addColumn<DatabaseEngine>("engine");
    QTest::newRow("sqlite") << DatabaseEngine::SQLite;
    QTest::newRow("postgresql") << DatabaseEngine::PostgreSQL;
}

DatabaseEngine currentEngine()
{
    if (!enginesAsColumn)
        return DatabaseEngine::SQLite;
    QFETCH_GLOBAL(DatabaseEngine, engine);
    return engine;
}

const char noTestServer[] = "No PostgreSQL test server (ZAM_TEST_PG_PORT is not set): run the tests through "
                           "scripts/with-postgres.sh, as scripts/test.sh does";

bool serverMissing(DatabaseEngine engine)
{
    return engine == DatabaseEngine::PostgreSQL && !testServer();
}

void skipUnavailableEngine()
{
    // Calls qSkip directly, since the return inside the QSKIP macro would leave only this helper.
    if (serverMissing(currentEngine()))
        QTest::qSkip(noTestServer, __FILE__, __LINE__);
}

std::optional<DatabaseLocation> testServer()
{
    // The port variable alone decides whether there is a server; the host has a default, and a
    // missing user or password stays empty.
    if (!qEnvironmentVariableIsSet("ZAM_TEST_PG_PORT"))
        return std::nullopt;
    DatabaseLocation server;
    server.engine = DatabaseEngine::PostgreSQL;
    server.host = qEnvironmentVariable("ZAM_TEST_PG_HOST", QStringLiteral("127.0.0.1"));
    server.port = qEnvironmentVariableIntValue("ZAM_TEST_PG_PORT");
    server.user = qEnvironmentVariable("ZAM_TEST_PG_USER");
    server.password = qEnvironmentVariable("ZAM_TEST_PG_PASSWORD");
    return server;
}

// The members are built in the order of their declaration: the folder must exist before
// newLocation asks it for a path, and the database before m_kind refers to it.
TestDatabase::TestDatabase(DatabaseKind kind, DatabaseEngine engine)
    : m_location(newLocation(engine, m_folder)), m_kind(m_database, kind)
{
    QString error;
    if (!createDatabase(m_location, kind, &error))
        qFatal("Cannot create the test database: %s", qPrintable(error));
    bool opened = false;
    if (engine == DatabaseEngine::SQLite) {
        opened = m_database.open(m_location);
    } else {
        writeAlias(m_folder, m_location);
        opened = m_database.open(defaultAlias, {QStringLiteral("USER NAME="),
                                                QStringLiteral("PASSWORD=") + m_location.password});
    }
    if (!opened)
        qFatal("Cannot open the test database: %s", qPrintable(m_database.lastError()));
    m_query = std::make_unique<TQuery>(m_database);
}

TestDatabase::~TestDatabase()
{
    // The query goes before the connection it uses, and the connection before the drop, because
    // PostgreSQL refuses to drop a database that still has sessions. An SQLite file disappears
    // with m_folder, which is destroyed last.
    m_query.reset();
    m_database.close();
    QString error;
    if (m_location.engine == DatabaseEngine::PostgreSQL && !dropPostgresDatabase(m_location, error))
        qWarning("Cannot remove the test database %s: %s", qPrintable(m_location.database), qPrintable(error));
}

void TestDatabase::exec(const QString &sql)
{
    QSqlQuery query(m_database.connection());
    if (!query.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
}

QVariant TestDatabase::scalar(const QString &sql)
{
    QSqlQuery query(m_database.connection());
    if (!query.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    // An invalid QVariant tells the caller that the query gave no row.
    if (!query.next())
        return QVariant();
    // A server's timestamp as the text an SQLite file stores.
    const QVariant value = query.value(0);
    // The format has no milliseconds, so a fraction of a second is cut off.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value;
}

void addDatabaseKindRows()
{
    QTest::newRow("access") << DatabaseKind::Access;
    QTest::newRow("mssqlserver") << DatabaseKind::MSSQLServer;
}

void addDatabaseKindColumn()
{
    QTest::addColumn<DatabaseKind>("kind");
    addDatabaseKindRows();
}

void addGroup(TDatabase &database, int id)
{
    Transaction change(database);
    insertGroup(database, id);
    change.commit();
}

void insertGroup(TDatabase &database, int id)
{
    TQuery query(database);
    // The id is written as quoted text: 7 becomes VALUES ('7','Night shift').
    query.setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('%1','Night shift')").arg(id));
    query.execSQL();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // WriteOnly empties an existing file first, and a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
