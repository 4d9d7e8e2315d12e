#pragma once

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <optional>

// Where the columns of the results of one open database's statements stand.
// A job of the intake runs some seventy statements, most of them reads that
// come back with the same prepared text, so their fields are found by name
// once. The database that owns the cache empties it with its connection.
class StatementCache
{
public:
    // The position of a field in `record`, the result of the prepared
    // statement `sql`, as QSqlRecord::indexOf finds it; nullopt when only the
    // record can tell.
    std::optional<int> columnIndex(const QString &sql, const QSqlRecord &record, const QString &name);

    void clear();

private:
    static constexpr qsizetype maxEntries = 1024;

    // Field names in capitals and their first positions; none when a name is
    // not plain.
    using Positions = std::shared_ptr<const QHash<QString, int>>;
    static Positions positions(const QSqlRecord &record);

    QHash<QString, Positions> m_columns;               // by prepared text
    QString m_lastSql;
    Positions m_lastPositions;
};
