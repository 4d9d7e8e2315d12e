#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

// The two SQL forms the program writes its statements in.
enum class DatabaseKind { Access, MSSQLServer };

QString databaseKindName(DatabaseKind kind); // "access" or "mssqlserver"

enum class ColumnType { Integer, Real, DateTime, Boolean, Text };

// The type of a column as the database declares it ("INTEGER", "VARCHAR(40)",
// "timestamp without time zone", ...).
ColumnType columnTypeOf(const QString &declaredType);

// Column types by upper-case column name; a column name belongs to one table,
// or it is a key or reference and then an integer everywhere.
using ColumnTypes = QHash<QString, ColumnType>;

struct TranslatedStatement
{
    enum class Kind { Select, Insert, Update, Delete, Other };
    Kind kind = Kind::Other;
    QString table;            // the table an INSERT, UPDATE or DELETE writes
    QStringList setColumns;   // the columns an INSERT or UPDATE assigns
    QString sql;              // the statement with a "?" for every literal
    QVariantList parameters;  // the literals, typed by their columns
};

// Turns a statement written in one of the program's SQL forms into one the
// engine runs: every literal is paired with the column it is compared with or
// assigned to, read in the form of the database kind and bound as a typed
// parameter, so no value can change what a statement does; a text is bound
// as storableText leaves it, so every engine keeps the same text. A literal that
// pairs with no column, or whose text does not fit its column's form, makes
// the statement fail (EngineError); nothing is guessed.
//
// Statements that differ only in their values (the same statement for another
// id) have one shape: the pairing is worked out once for each shape and kept;
// the values of each statement are read and converted every time.
class SqlTranslator
{
public:
    SqlTranslator(DatabaseKind kind, ColumnTypes columns);
    ~SqlTranslator();

    void setKind(DatabaseKind kind);
    DatabaseKind kind() const { return m_kind; }
    void setColumns(ColumnTypes columns);

    TranslatedStatement translate(const QString &sql);

    struct Plan;

private:
    static constexpr qsizetype maxPlans = 1024;

    DatabaseKind m_kind;
    ColumnTypes m_columns;
    QHash<QString, std::shared_ptr<const Plan>> m_plans; // by shape
};
