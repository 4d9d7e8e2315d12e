/*
 * Builds the id and text lists of the elements, whole tables or only the rows that belong to one
 * parent. A public function picks table, text column and conditions; openRows turns them into a
 * statement and opens it on the caller's query, and a rowsTo function reads the rows into items. A
 * table's key is its letter followed by 1, and a table that refers to it uses the same column
 * name, so H1 in table P is the printer's manufacturer. Each call replaces what the query held
 * before.
 */
#include "data/SQLZAMUnit.h"

#include "data/UnitVariables.h"

namespace {

// One test for equality with a whole number; several of them are joined with AND, so a row has to
// meet them all.
struct Condition
{
    QString column;
    int value;
};

// All rows of a table, or those whose columns equal the values, ordered
// ascending by one column.
void openRows(TQuery &q, const QString &table, const QString &order, const QList<Condition> &conditions = {})
{
    QStringList terms;
    for (const Condition &c : conditions)
        terms << sqlEquals(c.column, c.value);
    // Table and column names go into the statement as they stand. For table P with R1 = 3 and H1 =
    // 7 it selects the printers of manufacturer 7 in room 3, ordered by P1.
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    if (!terms.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    openSQL(q, sql + QStringLiteral(" ORDER BY ") + order);
}

QStringList idTextListe(TQuery &q, const QString &table, const QString &textColumn,
                        const QList<Condition> &conditions = {})
{
    // The key serves both as the sort column and as the id of the items.
    const QString key = table + QLatin1Char('1');
    openRows(q, table, key, conditions);
    return rowsToIdTextListe(q, key, textColumn);
}

// Printer items also carry P18 and P19 as flags after the text, which the plain lists leave out.
QStringList printerListe(TQuery &q, const QList<Condition> &conditions = {})
{
    openRows(q, QStringLiteral("P"), QStringLiteral("P1"), conditions);
    return rowsToIdTextFlagsListe(q, QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P18"),
                                  QStringLiteral("P19"));
}

QStringList vbmListe(TQuery &q, const QList<Condition> &conditions = {})
{
    openRows(q, QStringLiteral("V"), QStringLiteral("V1"), conditions);
    return rowsToIdTwoTextListe(q, QStringLiteral("V1"), QStringLiteral("V3"), QStringLiteral("V4"));
}

// The units installed in a printer with their types, in unit order.
void openPrinterVBMs(TQuery &q, int printerId)
{
    // Both forms join the same three tables and select the same columns. They differ in the
    // nesting of the joins: Access wants the inner join in brackets, SQL Server takes them one
    // after the other.
    const QString sql = isMSSQLServer
        ? QStringLiteral("SELECT M.M1,V.V1,V.V3,V.V4,P.P1 FROM V INNER JOIN  M ON V.V1 = M.V1 "
                         "INNER JOIN P ON M.P1 = P.P1  WHERE P.P1 = ")
        : QStringLiteral("SELECT M.M1, V.V1, V.V3, V.V4, P.P1 FROM P INNER JOIN (V INNER JOIN M ON V.V1 = M.V1) "
                         "ON P.P1 = M.P1 WHERE P.P1 = ");
    openSQL(q, sql + QString::number(printerId) + QStringLiteral(" ORDER BY M.M1"));
}

} // namespace

// Selects the key column alone and makes no texts: "P" gives SELECT P1 FROM P ORDER BY P1. An
// empty table gives an empty list.
QList<int> getIdListe(TQuery &q, const QString &table)
{
    const QString key = table + QLatin1Char('1');
    openSQL(q, QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY ") + key);
    QList<int> ids;
    for (; !q.eof(); q.next())
        ids << q.fieldByName(key).asInteger();
    return ids;
}

QStringList getHerstellerListe(TQuery &q)
{
    return idTextListe(q, QStringLiteral("H"), QStringLiteral("H2"));
}

QStringList getUserGruppeListe(TQuery &q)
{
    return idTextListe(q, QStringLiteral("E"), QStringLiteral("E2"));
}

QStringList getPaperSizeListe(TQuery &q)
{
    return idTextListe(q, QStringLiteral("Z"), QStringLiteral("Z3"));
}

QStringList getStandortListe(TQuery &q)
{
    return idTextListe(q, QStringLiteral("S"), QStringLiteral("S2"));
}

QStringList getKostenstelleListe(TQuery &q)
{
    return idTextListe(q, QStringLiteral("K"), QStringLiteral("K2"));
}

QStringList getComputerListe(TQuery &q)
{
    return idTextListe(q, QStringLiteral("C"), QStringLiteral("C3"));
}

QStringList getPrinterListe(TQuery &q)
{
    return printerListe(q);
}

// Only printers whose P18 is 0 are offered, and as plain id and text items without the flags of
// getPrinterListe.
QStringList getRoutingPrinterListe(TQuery &q)
{
    return idTextListe(q, QStringLiteral("P"), QStringLiteral("P2"), {{QStringLiteral("P18"), 0}});
}

QStringList getHerstellerPrinterListe(TQuery &q, int herstellerId)
{
    return printerListe(q, {{QStringLiteral("H1"), herstellerId}});
}

QStringList getVBMListe(TQuery &q)
{
    return vbmListe(q);
}

// A group id of -1 means the users of all groups. Any other value is a real condition, 0 included,
// unlike in getVBMListeGefiltert.
QStringList getUserListe(TQuery &q, int userGruppeId)
{
    if (userGruppeId == -1)
        return idTextListe(q, QStringLiteral("U"), QStringLiteral("U2"));
    return idTextListe(q, QStringLiteral("U"), QStringLiteral("U2"), {{QStringLiteral("E1"), userGruppeId}});
}

QStringList getGebaeudeListe(TQuery &q, int standortId)
{
    return idTextListe(q, QStringLiteral("G"), QStringLiteral("G2"), {{QStringLiteral("S1"), standortId}});
}

QStringList getRaumListe(TQuery &q, int gebaeudeId)
{
    return idTextListe(q, QStringLiteral("R"), QStringLiteral("R2"), {{QStringLiteral("G1"), gebaeudeId}});
}

// Goes to openRows directly, because idTextListe would order by the key T1; here the rows are
// ordered by T3, the column that is also shown.
QStringList getVBMVerbrauchtListe(TQuery &q, int printerId)
{
    openRows(q, QStringLiteral("T"), QStringLiteral("T3"), {{QStringLiteral("P1"), printerId}});
    return rowsToIdTextListe(q, QStringLiteral("T1"), QStringLiteral("T3"));
}

// The ids are those of the types. The statement yields one row for each installed unit, so a type
// built in twice comes up in two rows.
QStringList getPrinterVBMTypListe(TQuery &q, int printerId)
{
    openPrinterVBMs(q, printerId);
    return rowsToIdTwoTextListe(q, QStringLiteral("V1"), QStringLiteral("V3"), QStringLiteral("V4"));
}

// Same rows and texts as getPrinterVBMTypListe, but the id is M1, the single installed unit, which
// is what deletePrinterVBM takes.
QStringList getPrinterVBMLinkListe(TQuery &q, int printerId)
{
    openPrinterVBMs(q, printerId);
    return rowsToIdTwoTextListe(q, QStringLiteral("M1"), QStringLiteral("V3"), QStringLiteral("V4"));
}

QStringList getRaumPrinterListe(TQuery &q, int raumId)
{
    return printerListe(q, {{QStringLiteral("R1"), raumId}});
}

QStringList getRaumHerstellerPrinterListe(TQuery &q, int raumId, int herstellerId)
{
    return printerListe(q, {{QStringLiteral("R1"), raumId}, {QStringLiteral("H1"), herstellerId}});
}

QStringList getRaumComputerListe(TQuery &q, int raumId)
{
    return idTextListe(q, QStringLiteral("C"), QStringLiteral("C3"), {{QStringLiteral("R1"), raumId}});
}

QStringList getKostenstellePrinterListe(TQuery &q, int kostenstelleId)
{
    return printerListe(q, {{QStringLiteral("K1"), kostenstelleId}});
}

// Both conditions have to hold: a printer of the manufacturer in another cost centre is left out.
QStringList getKostenstelleHerstellerPrinterListe(TQuery &q, int kostenstelleId, int herstellerId)
{
    return printerListe(q, {{QStringLiteral("K1"), kostenstelleId}, {QStringLiteral("H1"), herstellerId}});
}

QStringList getKostenstelleComputerListe(TQuery &q, int kostenstelleId)
{
    return idTextListe(q, QStringLiteral("C"), QStringLiteral("C3"), {{QStringLiteral("K1"), kostenstelleId}});
}

// An id of 0 switches its filter off: (0, 7) lists the types of manufacturer 7 in any role, as
// deleteHersteller needs them, and (0, 0) gives the same list as getVBMListe.
QStringList getVBMListeGefiltert(TQuery &q, int rolleId, int herstellerId)
{
    QList<Condition> conditions;
    if (rolleId != 0)
        conditions.append({QStringLiteral("L1"), rolleId});
    if (herstellerId != 0)
        conditions.append({QStringLiteral("H1"), herstellerId});
    return vbmListe(q, conditions);
}
