/*
 * Opens a connection of its own and leaves a transaction open on it, so the database sees a second
 * client even within one process. The constructor picks the way by engine and reports failure only
 * through isHeld(). end() may come early; the destructor calls it again, which then does no harm.
 */
#include "AnotherProgramsLock.h"

#include "platform/ConnectionNames.h"
#include "platform/Database.h"
#include "platform/PostgresConnection.h"

#include <QSqlError>
#include <QSqlQuery>

AnotherProgramsLock::AnotherProgramsLock(const QString &file, Holds holds)
    : AnotherProgramsLock(DatabaseLocation::sqliteFile(file), holds)
{
}

AnotherProgramsLock::AnotherProgramsLock(const DatabaseLocation &location, Holds holds)
    : m_name(newConnectionName(QStringLiteral("another-program")))
{
    if (location.engine == DatabaseEngine::SQLite)
        holdFile(location.file, holds);
    else
        holdServer(location, holds);
}

void AnotherProgramsLock::holdFile(const QString &file, Holds holds)
{
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_connection.setDatabaseName(file);
    QSqlQuery query(m_connection);
    if (!m_connection.open())
        return;
    switch (holds) {
    case Holds::Reading:
        // A plain BEGIN locks nothing yet; the first SELECT takes the read lock, and the open
        // transaction keeps it after the query is gone.
        m_held = query.exec(QStringLiteral("BEGIN")) && query.exec(QStringLiteral("SELECT COUNT(*) FROM O"))
            && query.next();
        break;
    case Holds::Writing:
        // Takes the write lock at once, without waiting for a first change; readers may go on.
        m_held = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        break;
    case Holds::Committing:
        m_held = query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        break;
    }
}

void AnotherProgramsLock::holdServer(const DatabaseLocation &location, Holds holds)
{
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    QString error;
    if (!openPostgresDatabase(m_connection, location, error, windowsStatementLimit))
        return;
    QSqlQuery query(m_connection);
    // Kept as long as the test wants it, however quiet the program stays meanwhile.
    if (!query.exec(QStringLiteral("SET idle_in_transaction_session_timeout = 0")) || !m_connection.transaction())
        return;
    switch (holds) {
    case Holds::Reading:
        // SHARE mode lets others read but conflicts with the lock that each writing statement
        // needs. Without tables the list is NULL, the LOCK statement fails and m_held stays false.
        if (query.exec(QStringLiteral("SELECT string_agg(quote_ident(tablename), ', ') FROM pg_tables "
                                      "WHERE schemaname = current_schema()"))
            && query.next()) {
            const QString tables = query.value(0).toString();
            m_held = query.exec(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(tables));
        }
        break;
    case Holds::Writing: {
        QSqlError lockError;
        m_held = lockForWriting(m_connection, windowsStatementLimit, postgresLockWait, lockError);
        break;
    }
    // Takes no lock on a server, so isHeld() stays false.
    case Holds::Committing:
        break;
    }
}

AnotherProgramsLock::~AnotherProgramsLock()
{
    end();
    // removeDatabase() wants no handle left on the connection, so the member gives up its own
    // first.
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void AnotherProgramsLock::end()
{
    // A transaction that began but failed to get its lock gets no ROLLBACK; closing the connection
    // ends it.
    if (m_held)
        QSqlQuery(m_connection).exec(QStringLiteral("ROLLBACK"));
    m_held = false;
    m_connection.close();
}
