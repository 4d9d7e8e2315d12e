#include "platform/Query.h"

#include "platform/Database.h"
#include "base/Errors.h"
#include "platform/SqliteConnection.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <memory>
#include <optional>

int TField::asInteger() const
{
    return int(asLargeInt());
}

qint64 TField::asLargeInt() const
{
    if (m_value.isNull())
        return 0;
    if (m_value.typeId() == QMetaType::Double)
        return qRound64(m_value.toDouble());
    return m_value.toLongLong();
}

double TField::asFloat() const
{
    return m_value.isNull() ? 0.0 : m_value.toDouble();
}

TDateTime TField::asDateTime() const
{
    if (m_value.isNull())
        return zeroDate;
    if (m_value.typeId() == QMetaType::QString) {
        const QString text = m_value.toString();
        TDateTime value = zeroDate;
        if (text.isEmpty() || fromIsoText(text, value))
            return value;
        throw DatabaseError(QStringLiteral("'%1' is not a valid date and time.").arg(text));
    }
    if (m_value.typeId() == QMetaType::QDateTime) {
        // A server's timestamp: the driver hands over the stored fields (as
        // the workstation's local time), which no time zone may shift.
        const QDateTime stored = m_value.toDateTime();
        const QDate date = stored.date();
        const QTime time = stored.time();
        return encodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                              time.msec());
    }
    return m_value.toDouble();
}

QString TField::asString() const
{
    if (m_value.isNull())
        return QString();
    // A server's timestamp reads as the text an SQLite file stores.
    if (m_value.typeId() == QMetaType::QDateTime)
        return toIsoText(asDateTime());
    return m_value.toString();
}

bool TField::asBoolean() const
{
    if (m_value.isNull())
        return false;
    if (m_value.typeId() == QMetaType::QString)
        return m_value.toBool();
    return m_value.toLongLong() != 0;
}

TQuery::TQuery(TDatabase &database) : m_database(database) {}

void TQuery::close()
{
    if (m_query)
        m_query->finish();
    m_query.reset();
    m_columns = QSqlRecord();
    m_columnCount = 0;
    m_values.clear();
    m_rowCount = 0;
    m_row = 0;
    m_active = false;
    m_eof = true;
}

void TQuery::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

void TQuery::open()
{
    const ServerCallWatch watch = m_database.watchCall();
    run();
    readAllRows();
    m_active = true;
    m_row = 0;
    m_eof = m_rowCount == 0;
}

namespace {

class QueryRow : public TRow
{
public:
    QueryRow(const QSqlQuery &query, const QList<int> &positions) : m_query(query), m_positions(positions) {}
    TField field(int column) const override { return TField(m_query.value(m_positions.at(column))); }

private:
    const QSqlQuery &m_query;
    const QList<int> &m_positions;
};

} // namespace

void TQuery::openEachRow(const QStringList &names, const std::function<void(const TRow &row)> &each)
{
    {
        const ServerCallWatch watch = m_database.watchCall();
        run();
    }
    // Closed however the walk ends, so that the statement is given back.
    const auto closeQuery = qScopeGuard([this] { close(); });
    QList<int> positions;
    for (const QString &name : names) {
        const int position = fieldIndex(name);
        if (position < 0)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        positions << position;
    }
    const QueryRow row(*m_query, positions);
    // Each row a call of its own: what is done with the rows takes the time it takes.
    const auto nextRow = [this] {
        const ServerCallWatch watch = m_database.watchCall();
        return m_query->next();
    };
    bool first = true;
    while (nextRow()) {
        each(row);
        // An SQLite file hands the rest over without a row of values made
        // for each, which would take longer than all the rest.
        if (first && readRestOfSqliteRows(*m_query, positions, each))
            return;
        first = false;
    }
    if (const QSqlError error = m_query->lastError(); error.isValid())
        m_database.throwEngineError(error);
}

void TQuery::execSQL()
{
    const ServerCallWatch watch = m_database.watchCall();
    run();
    close();
}

void TQuery::run()
{
    if (m_sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No statement to run"));
    if (!m_database.connected())
        throw DatabaseError(QStringLiteral("No database connection"));
    const TranslatedStatement statement = m_database.translate(m_sql);
    if (statement.kind == TranslatedStatement::Kind::Select) {
        execute(statement);
        return;
    }
    // A single change outside a transaction is one of its own, so that it
    // too waits for the writers' lock.
    std::optional<Transaction> ownTransaction;
    if (!m_database.inTransaction())
        ownTransaction.emplace(m_database);
    execute(statement);
    m_database.noteWrite(statement);
    if (ownTransaction)
        ownTransaction->commit();
}

void TQuery::execute(const TranslatedStatement &statement)
{
    // A server takes the locks of the tables as it prepares the statement.
    const std::optional<WaitingTime> lockWaits = m_database.lockWaitsOfStatement();
    m_query = prepared(statement.sql);
    for (qsizetype i = 0; i < statement.parameters.size(); ++i)
        m_query->bindValue(int(i), statement.parameters.at(i));
    if (!m_query->exec())
        m_database.throwEngineError(m_query->lastError());
    m_columns = m_query->record();
    m_columnCount = m_columns.count();
}

std::shared_ptr<QSqlQuery> TQuery::prepared(const QString &sql)
{
    // The same statement comes back with other values all the time (every
    // literal is a parameter), so preparing it once saves most of the work.
    const auto cached = m_prepared.constFind(sql);
    if (cached != m_prepared.cend())
        return *cached;
    auto query = std::make_shared<QSqlQuery>(m_database.connection());
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        m_database.throwEngineError(query->lastError());
    if (m_prepared.size() >= maxPreparedStatements)
        m_prepared.clear();
    m_prepared.insert(sql, query);
    return query;
}

void TQuery::readAllRows()
{
    m_values.clear();
    m_rowCount = 0;
    const int columns = m_columnCount;
    while (m_query->next()) {
        for (int i = 0; i < columns; ++i)
            m_values.push_back(m_query->value(i));
        ++m_rowCount;
    }
    const QSqlError error = m_query->lastError();
    m_query->finish();
    if (error.isValid())
        m_database.throwEngineError(error);
}

void TQuery::first()
{
    if (!m_active)
        return;
    m_row = 0;
    m_eof = m_rowCount == 0;
}

void TQuery::next()
{
    if (!m_active || m_eof)
        return;
    if (m_row + 1 < m_rowCount)
        ++m_row;
    else
        m_eof = true; // the last row stays current for last()
}

void TQuery::last()
{
    if (!m_active)
        return;
    m_eof = m_rowCount == 0;
    m_row = m_eof ? 0 : m_rowCount - 1;
}

TField TQuery::fieldByName(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field(index);
}

int TQuery::fieldIndex(const QString &name) const
{
    return m_database.fieldIndex(m_query ? m_query->lastQuery() : QString(), m_columns, name);
}

TField TQuery::field(int index) const
{
    if (index < 0 || index >= m_columnCount)
        throw DatabaseError(QStringLiteral("No field at position %1").arg(index));
    return TField(m_active && !m_eof ? m_values[m_row * size_t(m_columnCount) + size_t(index)] : QVariant());
}
