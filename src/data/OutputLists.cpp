#include "data/SQLZAMUnit.h"

#include "data/Conversions.h"
#include "data/SqlForms.h"
#include "data/UnitVariables.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <optional>

TDateTime outputsVon = zeroDate;
TDateTime outputsBis = zeroDate;

namespace {

QString ordered(const QString &startColumn, bool aufsteigend)
{
    return QStringLiteral("ORDER BY ") + startColumn + (aufsteigend ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

QString msSqlDate(TDateTime d)
{
    return QStringLiteral("CONVERT(DATETIME,'") + dateToString(QStringLiteral("yyyy.mm.dd hh:nn:ss"), d)
        + QStringLiteral("',102)");
}

// MS SQL Server compares both bounds with the start time, to the second.
QString msSqlRange(const QString &o)
{
    return o + QStringLiteral("O11 >= ") + msSqlDate(outputsVon) + QStringLiteral(" AND ") + o
        + QStringLiteral("O11 <= ") + msSqlDate(outputsBis) + QLatin1Char(' ');
}

// Access compares the upper bound, a date without time, with the end time.
QString accessRange()
{
    return QStringLiteral("(O.O11 >= ") + dateToAccessSQL(outputsVon) + QStringLiteral(") AND (O.O12 <= ")
        + dateToAccessSQL(outputsBis) + QStringLiteral(") ");
}

QStringList openOutputs(TQuery &q, const QString &sql)
{
    openSQL(q, sql);
    return rowsToOutputsListe(q);
}

// What an output statement selects: the columns of the list's items, the
// ids alone, which is all that a walk over the outputs needs, or their number.
enum class Selected { items, ids, count };

QString counted()
{
    return QStringLiteral("COUNT(*) AS ANZAHL");
}

// Outputs straight from table O whose `column` equals the id; all outputs
// when there is no column. The engine orders them by an index of their
// start, without sorting them.
QString directStatement(Selected selected, const QString &column, qint64 id, bool aufsteigend, bool mitZeitraum)
{
    const bool ranged = aufsteigend && mitZeitraum;
    QString columns;
    switch (selected) {
    case Selected::items:
        columns = ranged ? QStringLiteral("O1,O11,O12,O5,O24")
                         : QStringLiteral("O1,O11,O12,O5,") + (column.isEmpty() ? QString() : column + QLatin1Char(','))
                + QStringLiteral("O24");
        break;
    case Selected::ids:
        columns = QStringLiteral("O1");
        break;
    case Selected::count:
        columns = counted();
        break;
    }
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM O");
    if (ranged) {
        sql += QStringLiteral(" WHERE ") + (isMSSQLServer ? msSqlRange({}) : accessRange());
        if (!column.isEmpty())
            sql += QStringLiteral(" AND ") + sqlEquals(column, id);
    } else if (!column.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + sqlEquals(column, id);
    }
    if (selected == Selected::count)
        return sql;
    return sql + QLatin1Char(' ') + ordered(QStringLiteral("O11"), aufsteigend);
}

QStringList directListe(TQuery &q, const QString &column, qint64 id, bool aufsteigend, bool mitZeitraum)
{
    return openOutputs(q, directStatement(Selected::items, column, id, aufsteigend, mitZeitraum));
}

// A list as long as the rows that `countSql` counts: it grows up to there
// without ever being copied, so that a long one costs no more than its ids.
QList<qint64> listFor(TQuery &q, const QString &countSql)
{
    openSQL(q, countSql);
    QList<qint64> list;
    list.reserve(q.fieldByName(QStringLiteral("ANZAHL")).asLargeInt());
    return list;
}

// The ids that `sql` selects as O1, in its order; `countSql` counts them.
QList<qint64> openIds(TQuery &q, const QString &countSql, const QString &sql)
{
    QList<qint64> ids = listFor(q, countSql);
    openSQLEachRow(q, sql, {QStringLiteral("O1")}, [&ids](const TRow &row) { ids << row.largeInt(0); });
    return ids;
}

QList<qint64> directIds(TQuery &q, const QString &column, qint64 id, bool aufsteigend, bool mitZeitraum)
{
    return openIds(q, directStatement(Selected::count, column, id, aufsteigend, mitZeitraum),
                   directStatement(Selected::ids, column, id, aufsteigend, mitZeitraum));
}

QString key(QChar table)
{
    return QString(table) + QLatin1Char('1');
}

// "A.A1", the key of a table; "O.A1", the reference to it from another.
QString column(QChar table, QChar keyOf)
{
    return QString(table) + QLatin1Char('.') + key(keyOf);
}

// The columns `columns` of the outputs reached through a chain of tables,
// named by their letters from O outward, whose last one's key equals the id;
// in no particular order.
QString chainStatement(const QString &columns, const QString &tables, int id, bool ranged)
{
    const QChar element = tables.back();
    const QString condition = QLatin1Char('(') + column(element, element) + QStringLiteral(" = ") + QString::number(id)
        + QStringLiteral(") ");
    QString sql;
    if (isMSSQLServer) {
        sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM O");
        QChar from = QLatin1Char('O');
        for (QChar table : tables) {
            sql += QStringLiteral(" INNER JOIN ") + table + QStringLiteral(" ON ") + column(from, table)
                + QStringLiteral(" = ") + column(table, table);
            from = table;
        }
        sql += QStringLiteral(" WHERE ") + condition;
        if (ranged)
            sql += QStringLiteral("AND ") + msSqlRange(QStringLiteral("O."));
    } else {
        // Access wants every further join bracketed around the ones before it.
        QString joins = QStringLiteral("O");
        QChar from = QLatin1Char('O');
        for (QChar table : tables) {
            const QString inner = from == QLatin1Char('O') ? joins : QLatin1Char('(') + joins + QLatin1Char(')');
            joins = table + QStringLiteral(" INNER JOIN ") + inner + QStringLiteral(" ON ") + column(table, table)
                + QStringLiteral(" = ") + column(from, table);
            from = table;
        }
        sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + joins + QStringLiteral(" WHERE ");
        if (ranged)
            sql += accessRange() + QStringLiteral("AND ");
        sql += condition;
    }
    return sql;
}

QStringList chainListe(TQuery &q, const QString &tables, int id, bool aufsteigend, bool mitZeitraum)
{
    const QString columns = isMSSQLServer ? QStringLiteral("O.O1,O.O11,O.O12,O.O5,O.O24")
                                          : QStringLiteral("O.O1, O.O11, O.O12, O.O5,O.O24");
    return openOutputs(q, chainStatement(columns, tables, id, aufsteigend && mitZeitraum)
                              + ordered(QStringLiteral("O.O11"), aufsteigend));
}

// A start (whole seconds since the zero date) and an id in one number that
// sorts by start, then by id: 33 bits of seconds reach into the year 2172, 30
// bits hold ids below 1073741824. None for a start or an id beyond.
constexpr int idBits = 30;

std::optional<qint64> startAndId(TDateTime start, qint64 id)
{
    constexpr qint64 secondsPerDay = 86400;
    const qint64 second = qRound64(start * secondsPerDay);
    if (second < 0 || second >= (qint64(1) << (63 - idBits)) || id < 0 || id >= (qint64(1) << idBits))
        return std::nullopt;
    return (second << idBits) | id;
}

// The ids of the outputs of a chain, in the order of their start. The engine
// would sort a long list with more time than reading it takes, and with memory
// of its own: the outputs come unsorted, each with its start and id in one
// number, and are sorted here in place; the list then keeps the ids alone. A
// start or an id that does not fit into one number leaves the sorting to the
// engine.
QList<qint64> chainIds(TQuery &q, const QString &tables, int id, bool aufsteigend, bool mitZeitraum)
{
    const bool ranged = aufsteigend && mitZeitraum;
    const QString countSql = chainStatement(counted(), tables, id, ranged);
    QList<qint64> ids = listFor(q, countSql);
    bool fits = true;
    openSQLEachRow(q, chainStatement(QStringLiteral("O.O1, O.O11"), tables, id, ranged),
                   {QStringLiteral("O1"), QStringLiteral("O11")}, [&](const TRow &row) {
                       const std::optional<qint64> sortable = startAndId(row.dateTime(1), row.largeInt(0));
                       fits = fits && sortable;
                       if (fits)
                           ids << *sortable;
                   });
    if (!fits)
        return openIds(q, countSql,
                       chainStatement(QStringLiteral("O.O1"), tables, id, ranged)
                           + ordered(QStringLiteral("O.O11"), aufsteigend));
    if (aufsteigend)
        std::sort(ids.begin(), ids.end());
    else
        std::sort(ids.begin(), ids.end(), std::greater<>());
    for (qint64 &sorted : ids)
        sorted &= (qint64(1) << idBits) - 1;
    return ids;
}

} // namespace

QStringList getAlleOutputsListe(TQuery &q, bool aufsteigend, bool mitZeitraum)
{
    return directListe(q, {}, 0, aufsteigend, mitZeitraum);
}

QStringList getComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return directListe(q, QStringLiteral("C1"), id, aufsteigend, mitZeitraum);
}

QStringList getPrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return directListe(q, QStringLiteral("P1"), id, aufsteigend, mitZeitraum);
}

QStringList getUserOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return directListe(q, QStringLiteral("U1"), id, aufsteigend, mitZeitraum);
}

QStringList getEinOutputListe(TQuery &q, qint64 id, bool aufsteigend, bool mitZeitraum)
{
    return directListe(q, QStringLiteral("O1"), id, aufsteigend, mitZeitraum);
}

QStringList getStandortPrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("PRGS"), id, aufsteigend, mitZeitraum);
}

QStringList getStandortComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("CRGS"), id, aufsteigend, mitZeitraum);
}

QStringList getGebaeudePrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("PRG"), id, aufsteigend, mitZeitraum);
}

QStringList getGebaeudeComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("CRG"), id, aufsteigend, mitZeitraum);
}

QStringList getRaumPrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("PR"), id, aufsteigend, mitZeitraum);
}

QStringList getRaumComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("CR"), id, aufsteigend, mitZeitraum);
}

QStringList getKostenstellePrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("PK"), id, aufsteigend, mitZeitraum);
}

QStringList getKostenstelleComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("CK"), id, aufsteigend, mitZeitraum);
}

QStringList getUserGruppeOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainListe(q, QStringLiteral("UE"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getAlleOutputsIds(TQuery &q, bool aufsteigend, bool mitZeitraum)
{
    return directIds(q, {}, 0, aufsteigend, mitZeitraum);
}

QList<qint64> getComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return directIds(q, QStringLiteral("C1"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getPrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return directIds(q, QStringLiteral("P1"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getUserOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return directIds(q, QStringLiteral("U1"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getEinOutputIds(TQuery &q, qint64 id, bool aufsteigend, bool mitZeitraum)
{
    return directIds(q, QStringLiteral("O1"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getStandortPrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("PRGS"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getStandortComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("CRGS"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getGebaeudePrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("PRG"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getGebaeudeComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("CRG"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getRaumPrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("PR"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getRaumComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("CR"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getKostenstellePrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("PK"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getKostenstelleComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("CK"), id, aufsteigend, mitZeitraum);
}

QList<qint64> getUserGruppeOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum)
{
    return chainIds(q, QStringLiteral("UE"), id, aufsteigend, mitZeitraum);
}

QStringList getOutputItems(TQuery &q, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return {};
    const QStringList found =
        openOutputs(q, QStringLiteral("SELECT O1,O11,O12,O5,O24 FROM O WHERE ") + sqlEqualsAny(QStringLiteral("O1"), ids));
    QHash<qint64, QString> byId;
    for (const QString &item : found)
        byId.insert(getIDFromString(item), item);
    QStringList items;
    items.reserve(ids.size());
    for (qint64 id : ids)
        items << byId.value(id);
    return items;
}
