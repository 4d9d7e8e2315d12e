#include "platform/Query.h"

#include "platform/Database.h"
#include "base/Errors.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// What the statements of one open database translate into, and where the
// columns of their results stand. A job of the intake runs some seventy
// statements, most of them reads that come back with exactly the same text,
// so translating them and finding their fields by name is done once. The
// caches belong to one database at a time: another database (or the same one
// opened again, or written in the other SQL form) starts them afresh.
class StatementCache
{
public:
    static StatementCache &of(TDatabase &database)
    {
        thread_local StatementCache cache;
        cache.belongTo(database);
        return cache;
    }

    TranslatedStatement translate(TDatabase &database, const QString &sql)
    {
        const auto known = m_translations.constFind(sql);
        if (known != m_translations.cend())
            return *known;
        TranslatedStatement statement = database.translate(sql);
        if (statement.kind == TranslatedStatement::Kind::Select) {
            if (m_translations.size() >= maxEntries)
                m_translations.clear();
            m_translations.insert(sql, statement);
        }
        return statement;
    }

    // The position of a field in `record`, the result of the prepared
    // statement `sql`, as QSqlRecord::indexOf finds it; nullopt when only the
    // record can tell.
    std::optional<int> columnIndex(const QString &sql, const QSqlRecord &record, const QString &name)
    {
        if (sql.isEmpty() || record.isEmpty() || !isPlainName(name))
            return std::nullopt;
        // The fields of one result are read one after the other.
        if (sql.constData() != m_lastSql.constData() || sql.size() != m_lastSql.size()) {
            auto entry = m_columns.constFind(sql);
            if (entry == m_columns.cend()) {
                if (m_columns.size() >= maxEntries)
                    m_columns.clear();
                entry = m_columns.insert(sql, positions(record));
            }
            m_lastSql = entry.key();
            m_lastPositions = *entry;
        }
        if (!m_lastPositions)
            return std::nullopt;
        return m_lastPositions->value(name.isUpper() ? name : name.toUpper(), -1);
    }

private:
    static constexpr qsizetype maxEntries = 1024;

    // Field names in capitals and their first positions; none when a name is
    // not plain.
    using Positions = std::shared_ptr<const QHash<QString, int>>;

    struct Owner
    {
        const TDatabase *database = nullptr;
        const QSqlDriver *driver = nullptr;
        QString file;
        DatabaseKind kind = DatabaseKind::Access;

        bool operator==(const Owner &o) const
        {
            return database == o.database && driver == o.driver && kind == o.kind && file == o.file;
        }
    };

    void belongTo(TDatabase &database)
    {
        Owner owner{&database, database.connection().driver(), database.fileName(), database.kind()};
        if (owner == m_owner)
            return;
        m_owner = std::move(owner);
        m_translations.clear();
        m_columns.clear();
        m_lastSql.clear();
        m_lastPositions.reset();
    }

    // ASCII without a table prefix: capitals then compare as a comparison
    // without regard to case does.
    static bool isPlainName(const QString &name)
    {
        return std::all_of(name.cbegin(), name.cend(),
                           [](QChar c) { return c.unicode() < 0x80 && c != QLatin1Char('.'); });
    }

    static Positions positions(const QSqlRecord &record)
    {
        auto byName = std::make_shared<QHash<QString, int>>();
        for (int i = record.count() - 1; i >= 0; --i) {
            const QString name = record.fieldName(i);
            if (!isPlainName(name))
                return nullptr;
            byName->insert(name.toUpper(), i);
        }
        return byName;
    }

    Owner m_owner;
    QHash<QString, TranslatedStatement> m_translations; // by statement text
    QHash<QString, Positions> m_columns;               // by prepared text
    QString m_lastSql;
    Positions m_lastPositions;
};

} // namespace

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
    if (m_query)
        m_query->finish();
    m_query.reset();
    m_columns = QSqlRecord();
    m_rows.clear();
    m_row = 0;
    m_firstRowOfBatch = 0;
    m_exhausted = true;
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
    run();
    m_active = true;
    m_exhausted = false;
    m_rows.clear();
    m_firstRowOfBatch = 0;
    readRows();
    m_row = 0;
    m_eof = m_rows.empty();
}

void TQuery::execSQL()
{
    run();
    close();
}

void TQuery::run()
{
    if (m_sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No statement to run"));
    if (!m_database.connected())
        throw DatabaseError(QStringLiteral("No database connection"));
    const TranslatedStatement statement = StatementCache::of(m_database).translate(m_database, m_sql);
    m_query = prepared(statement.sql);
    for (qsizetype i = 0; i < statement.parameters.size(); ++i)
        m_query->bindValue(int(i), statement.parameters.at(i));
    if (!m_query->exec())
        throw EngineError(m_query->lastError().text());
    m_columns = m_query->record();
    if (statement.kind != TranslatedStatement::Kind::Select)
        m_database.noteWrite(statement);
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
        throw EngineError(query->lastError().text());
    if (m_prepared.size() >= maxPreparedStatements)
        m_prepared.clear();
    m_prepared.insert(sql, query);
    return query;
}

bool TQuery::readRows()
{
    // Rows are read a batch at a time; a result read to its end gives its
    // statement back at once, so a query left standing on the row a reader
    // wanted holds no lock and no old view of the database.
    std::vector<QVariantList> rows;
    const int columns = m_columns.count();
    while (!m_exhausted && qsizetype(rows.size()) < rowsPerBatch) {
        if (!m_query->next()) {
            m_exhausted = true;
            m_query->finish();
            break;
        }
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << m_query->value(i);
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return false;
    m_firstRowOfBatch += qint64(m_rows.size());
    m_rows = std::move(rows);
    return true;
}

void TQuery::first()
{
    if (!m_active || (!m_eof && m_firstRowOfBatch == 0 && m_row == 0))
        return;
    open();
}

void TQuery::next()
{
    if (!m_active || m_eof)
        return;
    if (m_row + 1 < m_rows.size()) {
        ++m_row;
    } else if (readRows()) {
        m_row = 0;
    } else {
        m_eof = true; // the last row stays in the batch for last()
    }
}

void TQuery::last()
{
    if (!m_active)
        return;
    while (readRows()) {
    }
    m_eof = m_rows.empty();
    m_row = m_eof ? 0 : m_rows.size() - 1;
}

TField TQuery::fieldByName(const QString &name) const
{
    const std::optional<int> cached
        = StatementCache::of(m_database).columnIndex(m_query ? m_query->lastQuery() : QString(), m_columns, name);
    const int index = cached ? *cached : m_columns.indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return TField(m_active && !m_eof ? m_rows[m_row].at(index) : QVariant());
}
