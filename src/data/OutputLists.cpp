#include "data/SQLZAMUnit.h"

#include "data/Conversions.h"
#include "data/SqlForms.h"
#include "data/UnitVariables.h"

#include <QHash>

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

// "SELECT <columns> FROM O" with the condition that `column` equals the id;
// all outputs when there is no column.
QString fromO(const QString &columns, const QString &column, qint64 id)
{
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM O");
    if (!column.isEmpty())
        sql += QStringLiteral(" WHERE ") + sqlEquals(column, id);
    return sql;
}

// Outputs straight from table O whose `column` equals the id; all outputs
// when there is no column.
QStringList directListe(TQuery &q, const QString &column, qint64 id, bool aufsteigend, bool mitZeitraum)
{
    QString sql;
    if (aufsteigend && mitZeitraum) {
        sql = QStringLiteral("SELECT O1,O11,O12,O5,O24 FROM O WHERE ") + (isMSSQLServer ? msSqlRange({}) : accessRange());
        if (!column.isEmpty())
            sql += QStringLiteral(" AND ") + sqlEquals(column, id);
    } else {
        sql = fromO(QStringLiteral("O1,O11,O12,O5,") + (column.isEmpty() ? QString() : column + QLatin1Char(','))
                        + QStringLiteral("O24"),
                    column, id);
    }
    return openOutputs(q, sql + QLatin1Char(' ') + ordered(QStringLiteral("O11"), aufsteigend));
}

// The ids of the outputs of directListe, descending and without a period.
QList<qint64> directIds(TQuery &q, const QString &column, qint64 id)
{
    openSQL(q, fromO(QStringLiteral("O1"), column, id) + QLatin1Char(' ') + ordered(QStringLiteral("O11"), false));
    QList<qint64> ids;
    if (q.eof())
        return ids;
    const int key = q.fieldIndex(QStringLiteral("O1"));
    for (; !q.eof(); q.next())
        ids << q.field(key).asLargeInt();
    return ids;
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

// Outputs reached through a chain of tables, named by their letters from O
// outward; the last one's key equals the id.
QStringList chainListe(TQuery &q, const QString &tables, int id, bool aufsteigend, bool mitZeitraum)
{
    const bool ranged = aufsteigend && mitZeitraum;
    const QChar element = tables.back();
    const QString condition = QLatin1Char('(') + column(element, element) + QStringLiteral(" = ") + QString::number(id)
        + QStringLiteral(") ");
    QString sql;
    if (isMSSQLServer) {
        sql = QStringLiteral("SELECT O.O1,O.O11,O.O12,O.O5,O.O24 FROM O");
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
        sql = QStringLiteral("SELECT O.O1, O.O11, O.O12, O.O5,O.O24 FROM ") + joins + QStringLiteral(" WHERE ");
        if (ranged)
            sql += accessRange() + QStringLiteral("AND ");
        sql += condition;
    }
    return openOutputs(q, sql + ordered(QStringLiteral("O.O11"), aufsteigend));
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

QList<qint64> getAlleOutputsIds(TQuery &q)
{
    return directIds(q, {}, 0);
}

QList<qint64> getComputerOutputsIds(TQuery &q, int id)
{
    return directIds(q, QStringLiteral("C1"), id);
}

QList<qint64> getPrinterOutputsIds(TQuery &q, int id)
{
    return directIds(q, QStringLiteral("P1"), id);
}

QList<qint64> getUserOutputsIds(TQuery &q, int id)
{
    return directIds(q, QStringLiteral("U1"), id);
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
