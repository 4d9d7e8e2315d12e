#pragma once

#include "platform/SqlTranslator.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <optional>

// What the statements of one open database translate into, and where the
// columns of their results stand. A job of the intake runs some seventy
// statements, most of them reads that come back with exactly the same text,
// so translating them and finding their fields by name is done once. The
// database that owns the cache empties it whenever what it knows may no
// longer hold (another connection, another SQL form).
class StatementCache
{
public:
    // The translation of `sql` made before, if any.
    const TranslatedStatement *translation(const QString &sql) const;
    // Keeps the translation of a SELECT (writes come with new values).
    void remember(const QString &sql, const TranslatedStatement &statement);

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

    QHash<QString, TranslatedStatement> m_translations; // by statement text
    QHash<QString, Positions> m_columns;               // by prepared text
    QString m_lastSql;
    Positions m_lastPositions;
};
