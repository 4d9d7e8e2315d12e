#include "TestFixture.h"

#include "platform/DatabaseCreator.h"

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
    QDir::setCurrent(m_previous);
}

TestDatabase::TestDatabase(DatabaseKind kind) : m_kind(m_database, kind)
{
    QString error;
    if (!createDatabase(fileName(), kind, &error))
        qFatal("Cannot create the test database: %s", qPrintable(error));
    if (!m_database.openFile(fileName()))
        qFatal("Cannot open the test database: %s", qPrintable(m_database.lastError()));
    m_query = std::make_unique<TQuery>(m_database);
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
    return query.next() ? query.value(0) : QVariant();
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

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
