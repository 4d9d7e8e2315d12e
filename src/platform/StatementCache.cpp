/*
 * Finds a field's position through a hash table made once per statement text, instead of searching
 * the record by name for each field. Calls for the same statement in a row skip even the table
 * lookup, since the text and positions used last are kept aside.
 */
#include "platform/StatementCache.h"

#include <algorithm>

namespace {

// ASCII without a table prefix: capitals then compare as a comparison
// without regard to case does.
bool isPlainName(const QString &name)
{
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80 && c != QLatin1Char('.'); });
}

} // namespace

std::optional<int> StatementCache::columnIndex(const QString &sql, const QSqlRecord &record, const QString &name)
{
    if (sql.isEmpty() || record.isEmpty() || !isPlainName(name))
        return std::nullopt;
    // The fields of one result are read one after the other.
    if (sql.constData() != m_lastSql.constData() || sql.size() != m_lastSql.size()) {
        // The test above compares addresses, not characters. It holds because m_lastSql shares the
        // key's buffer and so keeps that address from being reused for another text.
        auto entry = m_columns.constFind(sql);
        if (entry == m_columns.cend()) {
            if (m_columns.size() >= maxEntries)
                m_columns.clear();
            // A null result is stored too, so a record with an unsuitable name is examined once.
            entry = m_columns.insert(sql, positions(record));
        }
        m_lastSql = entry.key();
        m_lastPositions = *entry;
    }
    if (!m_lastPositions)
        return std::nullopt;
    return m_lastPositions->value(name.isUpper() ? name : name.toUpper(), -1);
}

void StatementCache::clear()
{
    m_columns.clear();
    m_lastSql.clear();
    m_lastPositions.reset();
}

StatementCache::Positions StatementCache::positions(const QSqlRecord &record)
{
    auto byName = std::make_shared<QHash<QString, int>>();
    // Counting down lets the first of equal names win: with ID at 0 and 2, the 2 is overwritten by
    // 0.
    for (int i = record.count() - 1; i >= 0; --i) {
        const QString name = record.fieldName(i);
        if (!isPlainName(name))
            return nullptr;
        byName->insert(name.toUpper(), i);
    }
    return byName;
}
