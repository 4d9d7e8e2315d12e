/*
 * Maps records to table rows and back. An overload of columns() for each record type pairs column
 * names with members and hands the pairs to a visitor, which decides what happens: collecting the
 * key name, reading a row, writing values as text or finding changes. The RecordColumns members
 * choose the visitor and return what it gathered, so a column added to a list takes part in all of
 * these. Visitors that count columns rely on the list running in the same order on each pass. The
 * SQL text helpers at the top serve the conditions built by the readers.
 */
#include "data/SQLZAMUnit.h"

#include "base/StorableText.h"
#include "data/SqlForms.h"

#include <type_traits>
#include <variant>
#include <vector>

// Gives a quoted SQL literal: O'Neil becomes 'O''Neil'. storableText runs first, so the doubling
// applies to the text as it will be stored.
QString sqlText(const QString &text)
{
    const QLatin1Char quote('\'');
    return quote + storableText(text).replace(quote, QLatin1String("''")) + quote;
}

QString sqlEquals(const QString &column, qint64 value)
{
    return column + QStringLiteral("= ") + QString::number(value);
}

// The values 3 and 5 for V1 give "V1= 3 OR V1= 5". An empty list gives an empty text, which cannot
// stand after WHERE, so callers check for that first. The result has no brackets of its own and
// needs them when joined to another condition with AND.
QString sqlEqualsAny(const QString &column, const QList<qint64> &values)
{
    QStringList any;
    for (qint64 value : values)
        any << sqlEquals(column, value);
    return any.join(QStringLiteral(" OR "));
}

// Readers and writers copy records column by column; each table lists its
// columns once here, key first, in column order.

namespace {

// TDateTime is a double: a date column says so explicitly.
struct DateField
{
    // Refers to the record's own member, so a reader that assigns through a temporary DateField
    // still changes the record.
    TDateTime &value;
};

// Without this wrapper a date member would choose a visitor's double overload, to be read with
// asFloat and written with floatToSQL.
DateField date(TDateTime &value)
{
    return {value};
}

// The record comes by non-const reference because the same list serves readers, which assign to
// the members, and writers, which just look at them. The visitor is called as one object
// throughout, so what it remembers carries over from column to column.
template <typename V>
void columns(TStandort &s, V &&v)
{
    v("S1", s.id);
    v("S2", s.bezeichnung);
    v("S3", s.ansprechpartner);
    v("S4", s.strasse);
    v("S5", s.plz);
    v("S6", s.ort);
    v("S7", s.telefon);
    v("S8", s.fax);
    v("S9", s.email);
}

// S1 is the key of the TStandort row this one belongs to. A reference that keeps the name of the
// key it points to makes that name occur twice in a join, where statements must qualify it with
// the table.
template <typename V>
void columns(TGebaeude &g, V &&v)
{
    v("G1", g.id);
    v("S1", g.standortId);
    v("G2", g.bezeichnung);
}

template <typename V>
void columns(TRaum &r, V &&v)
{
    v("R1", r.id);
    v("G1", r.gebaeudeId);
    v("R2", r.bezeichnung);
}

template <typename V>
void columns(TKostenstelle &k, V &&v)
{
    v("K1", k.id);
    v("K2", k.bezeichnung);
    v("K3", k.ansprechpartner);
    v("K4", k.telefon);
}

template <typename V>
void columns(TComputer &c, V &&v)
{
    v("C1", c.id);
    v("R1", c.raumId);
    v("K1", c.kostenstelleId);
    v("C2", c.macAdresse);
    v("C3", c.dnsName);
    v("C4", c.betriebssystem);
    v("C5", c.ipAdresse);
    v("C6", c.arbeitsgruppe);
    v("C7", c.domaene);
}

template <typename V>
void columns(TUserGruppe &e, V &&v)
{
    v("E1", e.id);
    v("E2", e.bezeichnung);
}

template <typename V>
void columns(TUser &u, V &&v)
{
    v("U1", u.id);
    v("E1", u.userGruppeId);
    v("U2", u.userName);
    v("U3", u.bemerkung);
    v("U4", u.nurGuenstigsteDrucker);
}

template <typename V>
void columns(TOutput &o, V &&v)
{
    v("O1", o.id);
    v("U1", o.userId);
    v("C1", o.computerId);
    v("P1", o.printerId);
    v("O2", o.papierSchacht);
    v("O3", o.seitenZahl);
    v("O4", o.dokumentZahl);
    v("O5", o.gedruckteSeiten);
    v("O6", o.papierHoehe);
    v("O7", o.papierBreite);
    v("Z1", o.paperSizeId);
    v("O8", o.druckQualitaet);
    v("O9", o.anwendung);
    v("O10", o.dokumentName);
    v("O11", date(o.startZeit));
    v("O12", date(o.endZeit));
    v("O13", o.querFormat);
    v("O14", o.absteigend);
    v("O15", o.farbDruck);
    v("O16", o.duplex);
    v("O17", o.sortiert);
    v("O18", o.geheftet);
    v("O19", o.cyanProzent);
    v("O20", o.yellowProzent);
    v("O21", o.magentaProzent);
    v("O22", o.blackProzent);
    v("O23", o.seitenPreis);
    v("O24", o.virtuell);
}

template <typename V>
void columns(THersteller &h, V &&v)
{
    v("H1", h.id);
    v("H2", h.bezeichnung);
}

template <typename V>
void columns(TZAMPrinter &p, V &&v)
{
    v("P1", p.id);
    v("R1", p.raumId);
    v("K1", p.kostenstelleId);
    v("H1", p.herstellerId);
    v("P2", p.bezeichnung);
    v("P3", p.anschlussReal);
    v("P4", p.aufloesung);
    v("P5", p.treiber);
    v("P6", p.qualitaet);
    v("P7", p.druckerOrt);
    v("P8", p.treiberVersion);
    v("P9", p.meldungen);
    v("P10", p.farbDrucker);
    v("P11", p.duplex);
    v("P12", p.papierZaehler);
    v("P13", p.klickZaehler);
    v("P14", p.druckFlaeche);
    v("P15", date(p.zaehlerStartDatum));
    v("P16", p.seriennummer);
    v("P17", p.cnsNr);
    v("P18", p.virtuell);
    v("P19", p.kostenRechnungBereit);
    v("P20", p.rgbCmykModus);
    v("P21", p.freigabe);
    v("P22", p.anschluss);
}

template <typename V>
void columns(TPaperSize &z, V &&v)
{
    v("Z1", z.id);
    v("Z2", z.bezeichnung);
    v("Z3", z.anzeigeName);
    v("Z4", z.breite);
    v("Z5", z.hoehe);
}

template <typename V>
void columns(TPrinterVBM &m, V &&v)
{
    v("M1", m.id);
    v("P1", m.printerId);
    v("V1", m.vbmId);
    v("M2", m.klicks);
    v("M3", m.druckFlaeche);
    v("M4", date(m.einbauDatum));
    v("M5", m.blackFlaeche);
    v("M6", m.cyanFlaeche);
    v("M7", m.yellowFlaeche);
    v("M8", m.magentaFlaeche);
    v("M9", m.erfahrungsKapazitaet);
    v("M10", m.wertKonto);
    v("M11", m.uebertrag);
    v("M12", m.uebertragAnstehend);
}

template <typename V>
void columns(TVBM &t, V &&v)
{
    v("V1", t.id);
    v("L1", t.rolleId);
    v("H1", t.herstellerId);
    v("V2", t.seitenKapazitaet);
    v("V3", t.bezeichnung);
    v("V4", t.herstellerNr);
    v("V5", date(t.preisDatum));
    v("V6", t.preis);
    v("V7", t.swGrad);
}

template <typename V>
void columns(TVBMVerbraucht &t, V &&v)
{
    v("T1", t.id);
    v("P1", t.printerId);
    v("L1", t.rolleId);
    v("H1", t.herstellerId);
    v("T2", t.seitenKapazitaet);
    v("T3", t.bezeichnung);
    v("T4", t.herstellerNr);
    v("T5", t.preis);
    v("T6", t.swGrad);
    v("T7", date(t.preisDatum));
    v("T8", date(t.einbauDatum));
    v("T9", date(t.ausbauDatum));
    v("T10", t.klicks);
    v("T11", t.druckFlaeche);
    v("T12", t.blackFlaeche);
    v("T13", t.cyanFlaeche);
    v("T14", t.yellowFlaeche);
    v("T15", t.magentaFlaeche);
    v("T16", t.bemerkung);
    v("T17", t.kalkPreis);
    v("T18", t.kalkKapazitaet);
}

template <typename V>
void columns(TVBMRolle &l, V &&v)
{
    v("L1", l.id);
    v("L2", l.bezeichnung);
    v("L3", l.toner);
    v("L4", l.tinte);
    v("L5", l.black);
    v("L6", l.cyan);
    v("L7", l.yellow);
    v("L8", l.magenta);
    v("L9", l.drum);
    v("L10", l.heizung);
    v("L11", l.sonstige);
}

// The printer and user references are called N2 and N3 here, not P1 and U1 as in TOutput, so
// conditions on this table must use these names.
template <typename V>
void columns(TRouting &n, V &&v)
{
    v("N1", n.id);
    v("N2", n.printerId);
    v("N3", n.userId);
    v("N4", n.kostenLimit);
    v("N5", n.proSeite);
    v("N6", n.minSeiten);
    v("N7", n.maxSeiten);
}

// A2 and A3 together say whose account a row is; the readers look accounts up by this pair, not by
// A1. The format names have no column here and are filled in by setKontoFormatNamen.
template <typename V>
void columns(TKonto &a, V &&v)
{
    v("A1", a.id);
    v("A2", a.elementId);
    v("A3", a.kontoArt);
    v("A4", date(a.startDatum));
    v("A5", a.kosten);
    v("A6", a.flaeche);
    v("A7", a.seiten);
    v("A8", a.blackFlaeche);
    v("A9", a.farbFlaeche);
    v("A10", a.formatListe);
}

// Remembers the first column it is called with and ignores the later ones, which is why each list
// must start with the key.
struct FirstColumn
{
    QString name;
    // F && binds to plain members as well as to the temporary that date() returns; the value
    // itself is not looked at.
    template <typename F>
    void operator()(const char *column, F &&)
    {
        if (name.isEmpty())
            name = QLatin1String(column);
    }
};

// Texts are cut to their field by the assignment itself. `Fields` gives the
// field of a column in the row the query stands on.
template <typename Fields>
struct RowReader
{
    // Held by value and not const: ByPosition counts its calls in here, so a reader over positions
    // is good for one row and the next row needs a new one.
    Fields field;

    void operator()(const char *column, int &f) { f = field(column).asInteger(); }
    void operator()(const char *column, qint64 &f) { f = field(column).asLargeInt(); }
    void operator()(const char *column, double &f) { f = field(column).asFloat(); }
    void operator()(const char *column, DateField f) { f.value = field(column).asDateTime(); }
    void operator()(const char *column, bool &f) { f = field(column).asBoolean(); }
    void operator()(const char *column, QString &f) { f = field(column).asString(); }
    template <int N>
    void operator()(const char *column, TText<N> &f) { f = field(column).asString(); }
};

// Looks each column up by name on each call, which needs no preparation and suits reading a single
// row.
struct ByName
{
    const TQuery &q;
    TField operator()(const char *column) const { return q.fieldByName(QLatin1String(column)); }
};

// The columns come in the order in which their positions were found; a
// column the result does not hold (position -1) reads as NULL.
struct ByPosition
{
    const TQuery &q;
    const std::vector<int> &positions;
    // Index of the next entry in positions, not a field number of the query.
    size_t next = 0;
    TField operator()(const char *)
    {
        // The index moves on even when the column is missing; otherwise the columns after it would
        // take their neighbour's field.
        const int position = positions[next++];
        return position >= 0 ? q.field(position) : TField(QVariant());
    }
};

// Collects column names with their values in written form, in list order. Texts are added as they
// are, without the quotes that sqlText puts on.
struct ValueWriter
{
    QList<ColumnValue> values;

    void add(const char *column, const QString &value) { values.append({QLatin1String(column), value}); }
    void operator()(const char *column, int f) { add(column, QString::number(f)); }
    void operator()(const char *column, qint64 f) { add(column, QString::number(f)); }
    void operator()(const char *column, double f) { add(column, floatToSQL(f)); }
    void operator()(const char *column, DateField f)
    {
        add(column, dateToSQL(QStringLiteral("yyyy.mm.dd hh:nn:ss"), f.value));
    }
    void operator()(const char *column, bool f) { add(column, boolToSQL(f)); }
    void operator()(const char *column, const QString &f) { add(column, f); }
};

// The values of a record's columns as they are held, to find the columns
// another record of the table holds other values in without writing out
// every value: only those that differ are compared in their written form.
using HeldValue = std::variant<int, qint64, double, bool, QString>;

struct HeldValues
{
    std::vector<HeldValue> values;

    void operator()(const char *, DateField f) { values.emplace_back(f.value); }
    template <typename T>
    void operator()(const char *, const T &f)
    {
        // The variant takes the alternative of the member's own type, and ChangedValues asks for
        // exactly that type again. An arithmetic member of a type HeldValue does not list would
        // need adding there.
        if constexpr (std::is_arithmetic_v<T>)
            values.emplace_back(f);
        else
            values.emplace_back(QString(f)); // a text of limited length
    }
};

// Walks the later record while `at` counts through the values held from the earlier one. Both
// walks must use the same columns() list, or values of different columns would be compared.
struct ChangedValues
{
    const std::vector<HeldValue> &before;
    ValueWriter changed;
    size_t at = 0;

    template <typename T>
    void operator()(const char *column, T &&f)
    {
        using Field = std::decay_t<T>;
        constexpr bool isDate = std::is_same_v<Field, DateField>;
        using Held = std::conditional_t<isDate, TDateTime, std::conditional_t<std::is_arithmetic_v<Field>, Field, QString>>;
        // std::get throws when the held type is another one, so Held must follow the same choice
        // HeldValues makes: the number type itself, a TDateTime for dates, a QString for texts of
        // limited length.
        Held old = std::get<Held>(before[at]);
        // The key goes in whether or not it changed, so the result names its row and is never
        // empty; a single entry means that nothing else differs.
        if (at++ == 0) {
            changed(column, f); // the key
            return;
        }
        ValueWriter was;
        if constexpr (isDate) {
            if (old == f.value)
                return;
            was(column, DateField{old});
        } else {
            if (old == f)
                return;
            was(column, old);
        }
        changed(column, f);
        // Values can differ in memory and still be written alike: two times within one second may
        // both give the same yyyy.mm.dd hh:nn:ss text. The new value is written first, since the
        // writer only appends, and taken out again if the texts match.
        if (was.values.front().value == changed.values.back().value)
            changed.values.removeLast();
    }
};

} // namespace

template <typename R>
QString RecordColumns<R>::key()
{
    // A default-made record is walked merely to hear the column names; no query is involved.
    R empty;
    FirstColumn first;
    columns(empty, first);
    return first.name;
}

template <typename R>
QString RecordColumns<R>::table()
{
    // The key is named after its table plus one digit, so "V1" gives "V". A key with a longer
    // number would break this.
    return key().chopped(1);
}

template <typename R>
void RecordColumns<R>::read(const TQuery &q, R &r)
{
    // Reads from where the query stands and does not move it.
    columns(r, RowReader<ByName>{{q}});
}

// Reads from the current row to the end and leaves the query there, so reading the same result
// again takes a q.first() before it.
template <typename R>
std::vector<R> RecordColumns<R>::readRows(TQuery &q)
{
    std::vector<R> rows;
    if (q.eof())
        return rows;
    std::vector<int> positions;
    R layout;
    // The names are looked up once for the whole result, not for each row. One position is stored
    // per listed column, -1 included, so that the list and the positions stay in step.
    columns(layout, [&](const char *column, auto &&) { positions.push_back(q.fieldIndex(QLatin1String(column))); });
    // The record is filled in place in the vector, and the new ByPosition made for each row starts
    // again at the first position.
    for (; !q.eof(); q.next())
        columns(rows.emplace_back(), RowReader<ByPosition>{{q, positions}});
    return rows;
}

// Takes a non-const record only because columns() does; ValueWriter changes nothing in it.
template <typename R>
QList<ColumnValue> RecordColumns<R>::values(R &r)
{
    ValueWriter writer;
    columns(r, writer);
    return writer.values;
}

// Returns the key and the columns whose written value differs, with the values of `after`. If just
// the name of a THersteller changed, that is H1 and H2.
template <typename R>
QList<ColumnValue> RecordColumns<R>::changedValues(R &before, R &after)
{
    HeldValues held;
    columns(before, held);
    ChangedValues changed{held.values, {}};
    columns(after, changed);
    return changed.changed.values;
}

// The member templates are defined in this file, so a record type used from another one needs its
// line here, as well as a columns() overload above; without the line the program does not link.
template struct RecordColumns<TStandort>;
template struct RecordColumns<TGebaeude>;
template struct RecordColumns<TRaum>;
template struct RecordColumns<TKostenstelle>;
template struct RecordColumns<TComputer>;
template struct RecordColumns<TUserGruppe>;
template struct RecordColumns<TUser>;
template struct RecordColumns<TOutput>;
template struct RecordColumns<THersteller>;
template struct RecordColumns<TZAMPrinter>;
template struct RecordColumns<TPaperSize>;
template struct RecordColumns<TPrinterVBM>;
template struct RecordColumns<TVBM>;
template struct RecordColumns<TVBMVerbraucht>;
template struct RecordColumns<TVBMRolle>;
template struct RecordColumns<TRouting>;
template struct RecordColumns<TKonto>;
