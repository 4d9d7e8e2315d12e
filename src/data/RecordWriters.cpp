/*
 * Turns records into INSERT and UPDATE statements and runs them through runWrite. The save
 * functions differ mainly in the account kind and the new-row defaults they hand to saveRecord,
 * which does the rest from the column list of RecordColumns, key first. A new row gets its id,
 * defaults, insert and, for some kinds, an account in one transaction; checkKonto and saveKonto
 * lead back into saveRecord for that account. saveChanges instead writes just the columns that
 * differ from an earlier copy.
 */
#include "data/SQLZAMUnit.h"

#include "data/Conversions.h"
#include "data/UnitVariables.h"
#include "platform/Database.h"

namespace {

// Each value is quoted, numbers too, and the database converts it to the column's type. Id 3 and
// the name A'B in table H give INSERT INTO H (H1,H2) VALUES ('3','A''B').
QString insertStatement(const QString &table, const QList<ColumnValue> &values)
{
    QStringList columns;
    QStringList texts;
    for (const ColumnValue &v : values) {
        columns << v.column;
        texts << sqlText(v.value);
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + texts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Without a condition every row is updated.
QString updateStatement(const QString &table, const QList<ColumnValue> &values, const QString &condition = {})
{
    QStringList assignments;
    for (const ColumnValue &v : values)
        assignments << v.column + QStringLiteral(" = ") + sqlText(v.value);
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments.join(QLatin1Char(','));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

// The text is taken as a copy because prepareSQLString rewrites it in place; that step expects a
// finished statement, so nothing may be appended after it.
void runWrite(TQuery &q, QString sql)
{
    prepareSQLString(sql);
    execSQL(q, sql);
}

// A reference left 0 in a new row points to the catch-all row 1.
template <typename... Refs>
void catchAll(Refs &...refs)
{
    ((refs = refs == 0 ? 1 : refs), ...);
}

enum : int { ohneKonto = 0 };

template <typename R, typename Defaults>
void saveRecord(TQuery &q, R &record, bool neu, int kontoArt, Defaults newRowDefaults)
{
    using Columns = RecordColumns<R>;
    // An update ignores kontoArt and newRowDefaults. The key comes first in the list: mid(1) keeps
    // it out of SET, and front() forms the condition, such as WHERE E1 = 4.
    if (!neu) {
        const QList<ColumnValue> values = Columns::values(record);
        runWrite(q, updateStatement(Columns::table(), values.mid(1),
                                    values.front().column + QStringLiteral(" = ") + values.front().value));
        return;
    }
    // The free id is found and taken in one change, under the writers' lock,
    // so that no other program takes it meanwhile.
    Transaction transaction(q.database());
    record.id = getNextFreeID(q, Columns::table(), Columns::key());
    // The defaults change the caller's object and must run before values() reads it, so that
    // object and row agree.
    newRowDefaults(record);
    runWrite(q, insertStatement(Columns::table(), Columns::values(record)));
    // The account needs the new id as its element id. konto is fresh with id 0, so checkKonto
    // inserts it through saveKonto and a second saveRecord, whose ohneKonto ends the recursion.
    if (kontoArt != ohneKonto) {
        TKonto konto;
        checkKonto(q, konto, record.id, kontoArt);
    }
    transaction.commit();
}

template <typename R>
void saveRecord(TQuery &q, R &record, bool neu, int kontoArt = ohneKonto)
{
    saveRecord(q, record, neu, kontoArt, [](R &) {});
}

template <typename R>
void saveChangedColumns(TQuery &q, const R &stored, R &record)
{
    using Columns = RecordColumns<R>;
    // changedValues takes non-const references, so the const original is copied.
    R before = stored;
    const QList<ColumnValue> changed = Columns::changedValues(before, record);
    // The key is listed even when nothing changed, so a single entry means there is nothing to
    // write. A new name in table E gives E1 and E2, and only E2 is set.
    if (changed.size() > 1)
        runWrite(q, updateStatement(Columns::table(), changed.mid(1),
                                    changed.front().column + QStringLiteral(" = ") + changed.front().value));
}

} // namespace

template <typename R>
void saveChanges(TQuery &q, const R &stored, R &record)
{
    saveChangedColumns(q, stored, record);
}

template <>
void saveChanges(TQuery &q, const TKonto &stored, TKonto &konto)
{
    // The paper-size arrays have no column of their own; changes in them reach the comparison only
    // through formatListe.
    writeKontoListe(konto);
    saveChangedColumns(q, stored, konto);
}

// The template body is in this source file, so other source files can link only to the classes
// instantiated here; TKonto has its specialization above.
template void saveChanges(TQuery &, const TStandort &, TStandort &);
template void saveChanges(TQuery &, const TGebaeude &, TGebaeude &);
template void saveChanges(TQuery &, const TRaum &, TRaum &);
template void saveChanges(TQuery &, const TKostenstelle &, TKostenstelle &);
template void saveChanges(TQuery &, const THersteller &, THersteller &);
template void saveChanges(TQuery &, const TComputer &, TComputer &);
template void saveChanges(TQuery &, const TUserGruppe &, TUserGruppe &);
template void saveChanges(TQuery &, const TUser &, TUser &);
template void saveChanges(TQuery &, const TOutput &, TOutput &);
template void saveChanges(TQuery &, const TZAMPrinter &, TZAMPrinter &);
template void saveChanges(TQuery &, const TPrinterVBM &, TPrinterVBM &);
template void saveChanges(TQuery &, const TVBM &, TVBM &);
template void saveChanges(TQuery &, const TVBMVerbraucht &, TVBMVerbraucht &);
template void saveChanges(TQuery &, const TRouting &, TRouting &);

void saveKonto(TQuery &q, TKonto &konto, bool neu)
{
    writeKontoListe(konto);
    saveRecord(q, konto, neu);
}

void checkKonto(TQuery &q, TKonto &konto, int id, int kind)
{
    if (konto.id != 0)
        return;
    // Only these three fields are set; sums or paper sizes already in konto are inserted as they
    // are.
    konto.elementId = id;
    konto.kontoArt = kind;
    konto.startDatum = nowDateTime();
    saveKonto(q, konto, true);
}

void saveStandort(TQuery &q, TStandort &standort, bool neu)
{
    saveRecord(q, standort, neu, eaStandort);
}

void saveGebaeude(TQuery &q, TGebaeude &gebaeude, bool neu)
{
    saveRecord(q, gebaeude, neu, eaGebaeude, [](TGebaeude &g) { catchAll(g.standortId); });
}

void saveRaum(TQuery &q, TRaum &raum, bool neu)
{
    saveRecord(q, raum, neu, eaRaum, [](TRaum &r) { catchAll(r.gebaeudeId); });
}

void saveKostenstelle(TQuery &q, TKostenstelle &kostenstelle, bool neu)
{
    saveRecord(q, kostenstelle, neu, eaKostenstelle);
}

void saveHersteller(TQuery &q, THersteller &hersteller, bool neu)
{
    saveRecord(q, hersteller, neu);
}

void saveComputer(TQuery &q, TComputer &computer, bool neu)
{
    saveRecord(q, computer, neu, ohneKonto, [](TComputer &c) { catchAll(c.raumId, c.kostenstelleId); });
}

void saveUserGruppe(TQuery &q, TUserGruppe &gruppe, bool neu)
{
    saveRecord(q, gruppe, neu, eaUserGruppe);
}

void saveUser(TQuery &q, TUser &user, bool neu)
{
    saveRecord(q, user, neu, eaUser, [](TUser &u) {
        catchAll(u.userGruppeId);
        u.nurGuenstigsteDrucker = false;
    });
}

void saveOutput(TQuery &q, TOutput &output, bool neu)
{
    saveRecord(q, output, neu, ohneKonto, [](TOutput &o) {
        catchAll(o.userId, o.computerId, o.printerId);
        // Table Z holds the codes 1 to 68; 255 stays the custom size that the
        // reader and the booking expect, every other code above 68 (drivers
        // report forms of their own from 256 on) counts as A4.
        if (o.paperSizeId > 68 && o.paperSizeId != 255)
            o.paperSizeId = 9;
        // A job without a size code becomes the custom size, which getPaperSize builds from height
        // and width. So 0 is stored as 255, 300 as 9, and 68 stays 68.
        if (o.paperSizeId == 0)
            o.paperSizeId = 255;
    });
}

void savePrinter(TQuery &q, TZAMPrinter &printer, bool neu)
{
    saveRecord(q, printer, neu, eaPrinter,
               [](TZAMPrinter &p) { catchAll(p.raumId, p.kostenstelleId, p.herstellerId); });
}

void savePrinterVBM(TQuery &q, TPrinterVBM &printerVBM, bool neu)
{
    saveRecord(q, printerVBM, neu, ohneKonto, [](TPrinterVBM &m) { catchAll(m.printerId, m.vbmId); });
}

void saveVBM(TQuery &q, TVBM &vbm, bool neu)
{
    saveRecord(q, vbm, neu, ohneKonto, [](TVBM &v) { catchAll(v.rolleId, v.herstellerId); });
}

void saveVBMVerbraucht(TQuery &q, TVBMVerbraucht &verbraucht, bool neu)
{
    saveRecord(q, verbraucht, neu, ohneKonto,
               [](TVBMVerbraucht &t) { catchAll(t.printerId, t.rolleId, t.herstellerId); });
}

void saveRouting(TQuery &q, TRouting &routing, bool neu)
{
    saveRecord(q, routing, neu, ohneKonto, [](TRouting &n) { catchAll(n.printerId, n.userId); });
}

void resetAlleKonten(TQuery &q)
{
    // The columns of an account that starts now, from A4 (counting start) on.
    TKonto neuerStart;
    neuerStart.startDatum = nowDateTime();
    // mid(3) drops A1 to A3, so each account keeps its id, element and kind; the empty formatListe
    // is stored as NULL.
    const QList<ColumnValue> values = RecordColumns<TKonto>::values(neuerStart).mid(3);
    runWrite(q, updateStatement(QStringLiteral("A"), values));
}
