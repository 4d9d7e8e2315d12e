#include "AnotherProgramsLock.h"

#include "platform/ConnectionNames.h"

#include <QSqlQuery>

AnotherProgramsLock::AnotherProgramsLock(const QString &file, Holds holds)
    : m_name(newConnectionName(QStringLiteral("another-program")))
{
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_connection.setDatabaseName(file);
    QSqlQuery query(m_connection);
    if (!m_connection.open())
        return;
    switch (holds) {
    case Holds::Reading:
        m_held = query.exec(QStringLiteral("BEGIN")) && query.exec(QStringLiteral("SELECT COUNT(*) FROM O"))
            && query.next();
        break;
    case Holds::Writing:
        m_held = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        break;
    case Holds::Committing:
        m_held = query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        break;
    }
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
