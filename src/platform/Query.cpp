#include "Query.h"

#include "Database.h"
#include "Errors.h"

#include <QSqlError>
#include <QSqlRecord>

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
    return m_value.toDouble();
}

QString TField::asString() const
{
    return m_value.isNull() ? QString() : m_value.toString();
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
    m_query.finish();
    m_query = QSqlQuery();
    m_columns = QSqlRecord();
    m_active = false;
    m_eof = true;
    m_onFirstRow = false;
}

void TQuery::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

void TQuery::open()
{
    run(true);
    m_active = true;
    fetch();
    m_onFirstRow = !m_eof;
}

void TQuery::execSQL()
{
    run(true);
    close();
}

void TQuery::run(bool forwardOnly)
{
    if (m_sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No statement to run"));
    if (!m_database.connected())
        throw DatabaseError(QStringLiteral("No database connection"));
    const TranslatedStatement statement = m_database.translate(m_sql);
    m_query = prepared(statement.sql, forwardOnly);
    for (qsizetype i = 0; i < statement.parameters.size(); ++i)
        m_query.bindValue(int(i), statement.parameters.at(i));
    if (!m_query.exec())
        throw EngineError(m_query.lastError().text());
    m_columns = m_query.record();
    if (statement.kind != TranslatedStatement::Kind::Select)
        m_database.noteWrite(statement);
}

QSqlQuery TQuery::prepared(const QString &sql, bool forwardOnly)
{
    // The same statement comes back with other values all the time (every
    // literal is a parameter), so preparing it once saves most of the work.
    if (forwardOnly) {
        const auto cached = m_prepared.constFind(sql);
        if (cached != m_prepared.cend())
            return *cached;
    }
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(forwardOnly);
    if (!query.prepare(sql))
        throw EngineError(query.lastError().text());
    if (forwardOnly) {
        if (m_prepared.size() >= maxPreparedStatements)
            m_prepared.clear();
        m_prepared.insert(sql, query);
    }
    return query;
}

void TQuery::fetch()
{
    m_eof = !m_query.next();
}

void TQuery::first()
{
    if (!m_active || m_onFirstRow)
        return;
    open();
}

void TQuery::next()
{
    if (!m_active || m_eof)
        return;
    m_onFirstRow = false;
    fetch();
}

void TQuery::last()
{
    if (!m_active)
        return;
    // A forward-only result cannot step back: run it again with a cache.
    run(false);
    m_active = true;
    m_eof = !m_query.last();
    m_onFirstRow = m_eof ? false : m_query.at() == 0;
}

TField TQuery::fieldByName(const QString &name) const
{
    const int index = m_columns.indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return TField(m_active && !m_eof ? m_query.value(index) : QVariant());
}
