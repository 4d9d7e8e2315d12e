#pragma once

#include "base/DateTime.h"
#include "platform/SqlTranslator.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDatabase;

// One column of the current row. On a result without rows, and for NULL, the
// readers give 0, 0.0, the zero date, the empty text and false.
class TField
{
public:
    explicit TField(QVariant value) : m_value(std::move(value)) {}

    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    TDateTime asDateTime() const;
    QString asString() const;
    bool asBoolean() const;
    bool isNull() const { return m_value.isNull(); }

private:
    QVariant m_value;
};

// A row that TQuery::openEachRow hands over: the columns it was asked for,
// by their place in that list.
class TRow
{
public:
    virtual TField field(int column) const = 0;
    // The same as field(column).asLargeInt() and .asDateTime(), read without
    // a value made first where the engine allows.
    virtual qint64 largeInt(int column) const { return field(column).asLargeInt(); }
    virtual TDateTime dateTime(int column) const { return field(column).asDateTime(); }

protected:
    ~TRow() = default;
};

// A statement and its result on a database, in the manner the program's data
// routines expect: set the statement text, open (SELECT) or execute it, walk
// the rows with first/next/last and read fields by name.
class TQuery
{
public:
    explicit TQuery(TDatabase &database);

    TDatabase &database() const { return m_database; }

    // Ends the current result; closing a closed query does nothing.
    void close();
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }

    // Runs a SELECT and stands on its first row (at the end at once when there
    // are none). The whole result is read at once: a statement left unfinished
    // would keep other programs from writing the database. Errors: DatabaseError for an empty statement or no
    // connection, EngineError for a statement the database rejects.
    void open();
    // Runs a SELECT and hands its rows to `each` one by one, as the engine
    // gives them, without keeping them: a walk over hundreds of thousands of
    // rows costs only what `each` keeps of them. A row holds the columns
    // `names` (case is ignored), in this order. The query has no result
    // afterwards. Errors as open(), and DatabaseError for a name the result
    // does not hold.
    void openEachRow(const QStringList &names, const std::function<void(const TRow &row)> &each);
    // Runs a statement that returns no rows.
    void execSQL();

    bool active() const { return m_active; }
    void first();
    void next();
    void last();
    bool eof() const { return m_eof; }

    // The column of that name (case is ignored) in the current result;
    // DatabaseError for a name the result does not hold.
    TField fieldByName(const QString &name) const;
    // For reading many rows: the position of the column `name` (case is
    // ignored) in the current result, -1 when it holds none, found once; and
    // the column at a position of the current row.
    int fieldIndex(const QString &name) const;
    TField field(int index) const;

private:
    void run();
    void execute(const TranslatedStatement &statement);
    std::shared_ptr<QSqlQuery> prepared(const QString &sql);
    // Reads the rest of the result and gives the statement back.
    void readAllRows();

    static constexpr qsizetype maxPreparedStatements = 256;

    TDatabase &m_database;
    QString m_sql;
    std::shared_ptr<QSqlQuery> m_query; // the statement of the current result
    QSqlRecord m_columns;
    int m_columnCount = 0;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_prepared;
    // The rows of the result, one after the other, m_columnCount values each.
    std::vector<QVariant> m_values;
    size_t m_rowCount = 0;
    size_t m_row = 0; // the current row
    bool m_active = false;
    bool m_eof = true;
};
