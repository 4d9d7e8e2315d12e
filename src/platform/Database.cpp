#include "platform/Database.h"

#include "base/Errors.h"
#include "base/IniFile.h"
#include "platform/SqliteConnection.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString newConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("zam-connection-%1").arg(counter.fetchAndAddRelaxed(1));
}

ColumnType columnTypeFromDeclaration(const QString &declared)
{
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("BOOL")))
        return ColumnType::Boolean;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return ColumnType::DateTime;
    if (type.contains(QLatin1String("INT")))
        return ColumnType::Integer;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")))
        return ColumnType::Real;
    return ColumnType::Text;
}

QString cannotOpen(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The database %1 cannot be opened: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

} // namespace

TDatabase::TDatabase() : m_connectionName(newConnectionName()) {}

TDatabase::~TDatabase()
{
    close();
}

QString TDatabase::resolveAlias(const QString &alias, QString *error)
{
    const QDir workingFolder = QDir::current();
    const QString aliasFile = workingFolder.filePath(aliasFileName);
    IniFile aliases;
    aliases.load(aliasFile); // a file that is missing or cannot be read names no alias
    const QString configured = aliases.readString(alias, QStringLiteral("File"), QString());
    if (!configured.isEmpty())
        return QFileInfo(configured).isAbsolute() ? configured
                                                  : QFileInfo(aliasFile).absoluteDir().filePath(configured);
    if (alias.compare(defaultAlias, Qt::CaseInsensitive) == 0)
        return workingFolder.filePath(QStringLiteral("zam.db"));
    if (error)
        *error = QStringLiteral("The database alias \"%1\" is not configured in %2.").arg(alias, aliasFile);
    return {};
}

bool TDatabase::open(const QString &alias, const QStringList &params)
{
    Q_UNUSED(params) // a database file has no login
    QString error;
    const QString file = resolveAlias(alias, &error);
    if (file.isEmpty()) {
        m_lastError = error;
        return false;
    }
    return openFile(file);
}

bool TDatabase::openFile(const QString &fileName)
{
    close();
    m_fileName = fileName;
    if (!QFileInfo(fileName).isFile()) {
        m_lastError = QStringLiteral("The database file %1 does not exist.").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_lastError.clear();
    QString error;
    if (!openSqliteFile(m_connection, fileName, m_readOnly, error))
        m_lastError = cannotOpen(fileName, error);
    if (!m_lastError.isEmpty() || !loadColumnTypes()) {
        close();
        return false;
    }
    return true;
}

bool TDatabase::loadColumnTypes()
{
    ColumnTypes types;
    QSqlQuery tables(m_connection);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        m_lastError = cannotOpen(m_fileName, tables.lastError().text());
        return false;
    }
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    if (names.isEmpty()) {
        m_lastError = QStringLiteral("The database %1 holds no tables.").arg(QDir::toNativeSeparators(m_fileName));
        return false;
    }
    for (const QString &table : std::as_const(names)) {
        QSqlQuery columns(m_connection);
        if (!columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            m_lastError = cannotOpen(m_fileName, columns.lastError().text());
            return false;
        }
        while (columns.next())
            types.insert(columns.value(1).toString().toUpper(), columnTypeFromDeclaration(columns.value(2).toString()));
    }
    m_translator.setColumns(std::move(types));
    return true;
}

void TDatabase::close()
{
    if (m_connection.isValid()) {
        m_connection.close();
        m_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_translator.setColumns({});
    m_statements.clear();
    m_readOnly = false;
    m_sharedRead = false;
    m_knownTakenIds.clear();
    m_transactionDepth = 0;
    m_transactionFailed = false;
}

bool TDatabase::connected() const
{
    return m_connection.isValid() && m_connection.isOpen();
}

void TDatabase::setKind(DatabaseKind kind)
{
    m_translator.setKind(kind);
}

TranslatedStatement TDatabase::translate(const QString &sql)
{
    return m_translator.translate(sql);
}

int TDatabase::fieldIndex(const QString &preparedSql, const QSqlRecord &record, const QString &name)
{
    const std::optional<int> known = m_statements.columnIndex(preparedSql, record, name);
    return known ? *known : record.indexOf(name);
}

void TDatabase::noteWrite(const TranslatedStatement &statement)
{
    using Kind = TranslatedStatement::Kind;
    const QString table = statement.table.toUpper();
    const QString key = table + QLatin1Char('1');
    const bool keyChanged = statement.kind == Kind::Update
        && std::any_of(statement.setColumns.cbegin(), statement.setColumns.cend(),
                       [&](const QString &c) { return c.compare(key, Qt::CaseInsensitive) == 0; });
    if (statement.kind == Kind::Delete || keyChanged)
        m_knownTakenIds.remove(table);
}

qint64 TDatabase::dataVersion()
{
    QSqlQuery query(m_connection);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

int TDatabase::knownTakenIds(const QString &table)
{
    const qint64 version = dataVersion();
    if (version != m_dataVersion || version < 0) {
        m_knownTakenIds.clear(); // another connection has written
        m_dataVersion = version;
    }
    return m_knownTakenIds.value(table.toUpper(), 0);
}

void TDatabase::setKnownTakenIds(const QString &table, int count)
{
    m_knownTakenIds.insert(table.toUpper(), count);
}

void TDatabase::checkWritable() const
{
    if (m_readOnly)
        throw EngineError(QStringLiteral("The database %1 is open only for reading: this user may not change the "
                                         "file or its folder. Nothing was changed.")
                              .arg(QDir::toNativeSeparators(m_fileName)));
}

void TDatabase::beginTransaction()
{
    if (!connected())
        throw DatabaseError(QStringLiteral("No database connection"));
    checkWritable();
    if (m_transactionDepth++ > 0)
        return;
    endSharedRead();
    m_transactionFailed = false;
    if (!m_connection.transaction()) {
        m_transactionDepth = 0;
        throw EngineError(m_connection.lastError().text());
    }
}

void TDatabase::commitTransaction()
{
    if (m_transactionDepth <= 0)
        return;
    if (--m_transactionDepth > 0)
        return;
    if (m_transactionFailed) {
        m_connection.rollback();
        m_knownTakenIds.clear();
        throw EngineError(QStringLiteral("A part of the change failed; nothing was stored."));
    }
    if (!m_connection.commit()) {
        const QString error = m_connection.lastError().text();
        m_connection.rollback();
        m_knownTakenIds.clear();
        throw EngineError(error);
    }
}

void TDatabase::rollbackTransaction()
{
    if (m_transactionDepth <= 0)
        return;
    if (--m_transactionDepth > 0) {
        m_transactionFailed = true;
        return;
    }
    m_connection.rollback();
    m_knownTakenIds.clear();
}

void TDatabase::beginSharedRead()
{
    if (connected() && m_transactionDepth == 0 && !m_sharedRead)
        m_sharedRead = m_connection.transaction();
}

void TDatabase::endSharedRead()
{
    if (!m_sharedRead)
        return;
    m_sharedRead = false;
    m_connection.commit();
}

Transaction::Transaction(TDatabase &database) : m_database(database)
{
    m_database.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_database.rollbackTransaction();
}

void Transaction::commit()
{
    m_done = true;
    m_database.commitTransaction();
}

ReadTogether::ReadTogether(TDatabase &database) : m_database(database)
{
    m_database.beginSharedRead();
    m_since.start();
}

ReadTogether::~ReadTogether()
{
    m_database.endSharedRead();
}

void ReadTogether::yieldToWriters()
{
    if (m_since.elapsed() < longestShareMs)
        return;
    m_database.endSharedRead();
    m_database.beginSharedRead();
    m_since.restart();
}
