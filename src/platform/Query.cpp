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
    m_query = QSqlQuery(m_database.connection());
    m_query.setForwardOnly(forwardOnly);
    if (!m_query.prepare(statement.sql))
        throw EngineError(m_query.lastError().text());
    for (const QVariant &parameter : statement.parameters)
        m_query.addBindValue(parameter);
    if (!m_query.exec())
        throw EngineError(m_query.lastError().text());
    m_columns = m_query.record();
    if (statement.kind != TranslatedStatement::Kind::Select)
        m_database.noteWrite(statement);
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
