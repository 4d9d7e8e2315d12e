#include "AnotherProgramsLock.h"

#include "platform/ConnectionNames.h"

#include <QSqlQuery>

AnotherProgramsLock::AnotherProgramsLock(const QString &file, Holds holds)
    : m_name(newConnectionName(QStringLiteral("another-program")))
{
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_connection.setDatabaseName(file);
    QSqlQuery query(m_connection);
    m_held = m_connection.open()
        && (holds == Holds::Reading
                ? query.exec(QStringLiteral("BEGIN")) && query.exec(QStringLiteral("SELECT COUNT(*) FROM O"))
                      && query.next()
                : query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
}

AnotherProgramsLock::~AnotherProgramsLock()
{
    end();
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void AnotherProgramsLock::end()
{
    if (m_held)
        QSqlQuery(m_connection).exec(QStringLiteral("ROLLBACK"));
    m_held = false;
    m_connection.close();
}
